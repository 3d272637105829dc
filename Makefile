# Thin wrapper around CMake: `make`, `make run`, `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
TEST_BUILD ?= build-test
CMAKE_FLAGS ?=

.PHONY: all run test bench clean

all:
	@tools/check-deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory

run: all
	@$(BUILD)/vex8cfg-sim

test:
	@tools/check-deps test
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVEX8_SANITIZE=ON -DVEX8_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS) -- --no-print-directory
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

bench:
	@tools/check-deps
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVEX8_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-bench -j $(JOBS) -- --no-print-directory
	@build-bench/bench/vex8_bench_transfer

clean:
	rm -rf $(BUILD) $(TEST_BUILD) build-bench build-fuzz
