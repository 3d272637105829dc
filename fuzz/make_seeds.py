#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

The seeds are small hand-made inputs that reach every command and dialog;
the fuzzers grow their own corpora from them in the build directory."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def image(rows, cols, cells=(), typematic=False, pins=None, extra=None):
    img = bytearray(512)
    for k, (flags, key) in enumerate(cells):
        img[2 * k], img[2 * k + 1] = flags, key
    pins = pins or list(range(1, cols + 1)) + list(range(cols + 1, cols + rows + 1))
    for i, p in enumerate(pins[:24]):
        img[480 + i] = p & 0xFF
    img[504] = 76
    img[507] = 0x40 if typematic else 0
    img[508], img[509] = rows & 0xFF, cols & 0xFF
    img[510], img[511] = ord('O'), ord('K')
    for at, val in (extra or {}).items():
        img[at] = val
    return bytes(img)


def config_seeds():
    keys = [(0, 1), (1, 16), (2, 30), (4, 57), (3, 110), (5, 126), (6, 70), (0, 89)]
    return {
        'default-12x12': image(12, 12, keys * 18),
        'tall-23x1': image(23, 1, keys * 3, typematic=True),
        'wide-1x23': image(1, 23, keys * 3),
        'small-2x3': image(2, 3, keys[:6]),
        'same-pins': image(3, 3, keys, pins=[1, 1, 2, 3, 3, 4]),
        'pins-out-of-range': image(4, 4, keys, pins=[0, 25, 200, 127, 128, 255, 24, 1]),
        'odd-cells': image(5, 5, [(0xFF, 0xFF), (0x80, 0), (7, 200), (0, 255)] * 6),
        'counts-too-big': image(20, 20, keys),
        'counts-zero': image(0, 5),
        'counts-negative': image(0xF0, 3),
        'zeros': bytes(512),
        'ones': b'\xff' * 512,
    }


def ext(code):
    return bytes([0, code])


UP, DOWN, LEFT, RIGHT = ext(72), ext(80), ext(75), ext(77)
F1, F2, F3, F4, F5, DEL = ext(59), ext(60), ext(61), ext(62), ext(63), ext(83)
ENTER, ESC, BS = b'\r', b'\x1b', b'\x08'


def keys_seeds():
    return {
        'counts': b'++--' + RIGHT + b'+-+' + RIGHT + b'+' + ESC + b'n' + ESC + b'Y',
        'pins': DOWN + b'bz9' + DOWN + b'Ax' + RIGHT * 3 + LEFT * 4 + b'q' + ESC + b'Y',
        'cells': DOWN * 2 + RIGHT + b'acs' + b'S' + DEL + ENTER + RIGHT * 5 + DOWN * 2 + ENTER
                 + ENTER + UP + ESC + RIGHT * 9 + DOWN * 9 + b'C' + ESC + b'Y',
        'help': F1 + b' ' + DOWN + F1 + UP + DOWN * 2 + F1 + b'x' + ESC + b'Y',
        'save-load': F2 + b'a.cfg' + ENTER + F2 + b'a.cfg' + ENTER + b'y' + F2 + b'a.cfg' + ENTER + b'n'
                     + F4 + b'a.cfg' + ENTER + F4 + b'missing' + ENTER + b' ' + F4 + ESC + ESC + b'Y',
        'name-entry': F2 + b'x' * 40 + BS * 3 + b'\n\t\x07' + LEFT + F1 + ENTER + F4 + BS + b'ABCDEF'
                      + BS * 3 + b'X' + ENTER + b' ' + ESC + b'Y',
        'bad-pins-save': DOWN + b'AA' + F2 + b' ' + F3 + RIGHT + ESC + ENTER,
        'encoder': F3 + ENTER + b' ' + F3 + ESC + F5 + ENTER + b' ' + F5 + b'x' + ESC + b'Y',
    }


def encoder_seeds():
    def answer(*chars, delay=1):
        out = bytearray([len(chars)])
        for c in chars:
            out += bytes([ord(c) if isinstance(c, str) else c, delay])
        return bytes(out)

    def read(byte, delay=1, ctl=0):
        return bytes([ctl]) + answer(*'%02X' % byte, delay=delay)

    def load(img, rows, cols):
        out = bytes([0]) + answer('*')  # probe
        for a in range(480, 512):
            out += read(img[a])
        for a in range(min(rows * cols * 2, 480)):
            out += read(img[a])
        return out

    small = image(2, 2, [(0, 16), (1, 17), (2, 18), (4, 19)], typematic=True)
    big = image(20, 20, [(0, 16)])
    seeds = {
        'load-2x2': bytes([0]) + load(small, 2, 2),
        'load-too-big': bytes([0]) + load(big, 20, 20)[:400],
        'save-then-load': bytes([1, 0]) + answer('*') + bytes(320) + load(small, 2, 2),
        'not-found': bytes([0, 0]) + answer('#'),
        'late-digit': bytes([0, 0]) + answer('*') + bytes([0, 2, ord('4'), 1, ord('F'), 250]),
        'busy': bytes([0, 0xFF, 2]) + answer('*') + bytes([0xF7, 1]),
        'shifted-digits': bytes([0, 0]) + answer('*') + bytes([0, 3, ord('$'), 1, ord('f'), 1, ord('x'), 0]) * 40,
    }
    # The simulated encoder: mode 2 (3 with a save first), faults, probe answer
    # (xor '*'), delays, fixed answer, failing addresses, memory.
    def sim(faults=0, probe=0, delay=0, second=0, answer=b'00', fail_write=0, fail_read=0, memory=b''):
        return (bytes([faults, probe, delay, second]) + answer
                + fail_write.to_bytes(2, 'big') + fail_read.to_bytes(2, 'big') + memory)

    seeds.update({
        'sim-healthy': bytes([2]) + sim(memory=small),
        'sim-save-then-load': bytes([3]) + sim(),
        'sim-slow': bytes([2]) + sim(delay=70, second=150, memory=small),
        'sim-shifted-lower': bytes([2]) + sim(faults=16 | 32, memory=small),
        'sim-fixed-answer': bytes([2]) + sim(faults=64, answer=b'4G'),
        'sim-drops': bytes([2]) + sim(faults=4) ,
        'sim-fail-read-17': bytes([2]) + sim(fail_read=18, memory=small),
        'sim-fail-write': bytes([3]) + sim(fail_write=481),
        'sim-absent-busy': bytes([2]) + sim(faults=1 | 2),
        'sim-counts-too-big': bytes([2]) + sim(memory=big),
    })
    return seeds


def main():
    for target, seeds in (('fuzz_config', config_seeds()), ('fuzz_keys', keys_seeds()),
                          ('fuzz_encoder', encoder_seeds())):
        d = os.path.join(HERE, 'corpus', target)
        os.makedirs(d, exist_ok=True)
        for name, data in seeds.items():
            with open(os.path.join(d, name), 'wb') as f:
                f.write(data)
    return 0


if __name__ == '__main__':
    sys.exit(main())
