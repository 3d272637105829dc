# Thin wrapper around CMake: `make`, `make run`, `make test`; `.ci/run` adds
# `make check-format` and `make werror`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
TEST_BUILD ?= build-test
CMAKE_FLAGS ?=
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
DEB_BUILD ?= build-deb
WERROR_BUILD ?= build-werror
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = fuzz_config fuzz_keys fuzz_encoder fuzz_key_decoder fuzz_painter fuzz_labels fuzz_json_import
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all run test clean fuzz install bench bench-build deb werror check-format

all:
	@tools/check-deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory

run: all
	@$(BUILD)/vex8cfg-sim

test:
	@tools/check-deps test
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVEX8_SANITIZE=ON -DVEX8_TESTS=ON -DVEX8_BENCH=ON \
		$(CMAKE_FLAGS) >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS) -- --no-print-directory
	@cd $(TEST_BUILD) && JOBS=$(JOBS) ctest --output-on-failure -j $(JOBS)

# The programs, the tests and the benchmarks once more, every warning an error.
werror:
	@tools/check-deps test
	@cmake -S . -B $(WERROR_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVEX8_WERROR=ON -DVEX8_TESTS=ON -DVEX8_BENCH=ON \
		$(CMAKE_FLAGS) >/dev/null
	@cmake --build $(WERROR_BUILD) -j $(JOBS) -- --no-print-directory
	@cmake -S . -B $(WERROR_BUILD)-release -DCMAKE_BUILD_TYPE=Release -DVEX8_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(WERROR_BUILD)-release -j $(JOBS) -- --no-print-directory

# Every tracked C++ file as .clang-format wants it; changes nothing.
check-format:
	@tools/check-deps format
	@git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

bench-build:
	@tools/check-deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DVEX8_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) -- --no-print-directory

# Figures only, no pass or fail.
bench: bench-build
	@$(BENCH_BUILD)/bench/vex8_bench_transfer
	@echo
	@for b in bench_startup bench_terminal_bytes bench_painter_vs_ncurses bench_keystroke bench_undo_history bench_escape bench_paste bench_paste_memory bench_img; do $(BENCH_BUILD)/bench/$$b || exit 1; echo; done

# libFuzzer with AddressSanitizer and UBSan (clang); FUZZ_SECONDS per target.
fuzz:
	@tools/check-deps fuzz
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEX8_FUZZ=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS) -- --no-print-directory
	@fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

install: all
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# A Debian package of the three programs, from a Release build in build-deb.
deb:
	@tools/check-deps deb
	@cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(DEB_BUILD) -j $(JOBS) -- --no-print-directory
	@cd $(DEB_BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(WERROR_BUILD)-release $(BENCH_BUILD) $(FUZZ_BUILD) $(DEB_BUILD) $(WERROR_BUILD)
