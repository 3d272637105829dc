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
        # Long sessions, so that the fuzzer starts from inputs of thousands of keys.
        'long-walk': long_walk(),
        'long-session': long_session(),
    }


def long_walk():
    """Every cell of the default 12 x 12 matrix visited in a snake, each one
    given modifiers, a key from the picker or cleared, then the way back."""
    k = DOWN * 2
    for row in range(12):
        for col in range(12):
            n = row * 12 + col
            k += (b'a', b'c', b's', b'ac', DEL)[n % 5]
            if n % 3 == 0:
                k += ENTER + (RIGHT, DOWN, LEFT, UP)[n % 4] * (n % 7) + ENTER
            k += LEFT if row % 2 else RIGHT
        k += DOWN
    k += UP * 16 + LEFT * 14
    return k + F2 + b'walk.cfg' + ENTER + ESC + b'Y'


def long_session():
    """Counts, pins, typematic, help on every kind of field, files and the
    encoder, again and again with the matrix at other sizes."""
    k = b''
    for rnd in range(18):
        k += b'+' * (rnd + 1) + RIGHT + b'-' * rnd + RIGHT + b'+-+' + LEFT * 2
        k += DOWN + bytes(ord('A') + (rnd * 3 + i) % 24 for i in range(8)) + F1 + b' '
        k += DOWN + b'QRSTUVWX'[rnd:rnd + 1] + RIGHT * (rnd + 2) + F1 + b' ' + b'acs' * 3
        k += ENTER + RIGHT * 9 + DOWN * 4 + ENTER + DOWN * (rnd + 3) + RIGHT * 8 + ENTER + ESC
        k += F2 + b'r%d.cfg' % rnd + ENTER + b' ' + F4 + b'r%d.cfg' % (rnd // 2) + ENTER + b' '
        k += F3 + (ENTER if rnd % 2 else ESC) + b' ' + F5 + ENTER + b' '
        k += UP * 8 + LEFT * 3 + F1 + b'x' + ESC + b'n'
    return k + ESC + b'Y'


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


def pieces(*parts, options=1):
    """Terminal bytes for fuzz_key_decoder: options (1 UTF-8, 2 the
    terminal's own key sequences), then (pause in ms, bytes) pieces."""
    out = bytearray([options])
    for pause, data in parts:
        assert len(data) < 256
        out += bytes([pause, len(data)]) + data
    return bytes(out)


def key_decoder_seeds():
    csi = b'\x1b[A\x1b[B\x1b[1;5C\x1b[1;3D\x1b[3~\x1b[15;2~\x1b[24;5~\x1b[Z\x1b[H\x1b[4~'
    ss3 = b'\x1bOA\x1bOP\x1bO5S\x1bOp\x1bOM\x1b[[A\x1b[[E'
    text = 'aZ9+- é☺╔═╗'.encode() + b'\r\t\x7f\x08\x00'
    alt = b'\x1by\x1b\r\x1b\x1b\x1b[A\x1b\x1b\x1b1\x1b/\x1b\xc3\xa9'
    return {
        'keys-whole': pieces((0, csi + ss3 + text + alt)),
        'keys-split': pieces(*((3, (csi + ss3 + text)[i:i + 3]) for i in range(0, len(csi + ss3 + text), 3))),
        'esc-then-letter': pieces((0, b'\x1b'), (40, b'y'), (5, b'\x1b'), (10, b'y'), (0, b'\x1b'), (200, b'')),
        'sequence-given-up': pieces((0, b'\x1b[1;'), (255, b'5A'), (0, b'\x1bO'), (251, b'x')),
        'utf8-split': pieces((0, b'\xe2'), (1, b'\x98'), (1, b'\xba'), (0, b'\xc3'), (30, b'\xa9\xff\xc3A')),
        'terminal-keys': pieces((0, b'\x1bO'), (2, b'A\x1b[2'), (2, b'4~\x7f\x1b[5~\x1bOH'), options=3),
        'latin-1': pieces((0, bytes(range(0x80, 0x100, 7)) + b'\x1b\xe9'), options=0),
        'overlong': pieces((0, b'\x1b[' + b'1;' * 20), (1, b'9' * 30 + b'A'), (1, b'\x1bO' + b'5' * 40 + b'P')),
        'kitty-keystrokes': pieces((0, b'\x1b[27u\x1b[97;5u\x1b[97;3u\x1b[57400u\x1b[57419;5u\x1b[9;2u'),
                                   (1, b'\x1b[18;1:3~\x1b[1;1:2A\x1b[?1u\x1b[?1036;2$y\x1b[?62;22c')),
        'kitty-key-events': pieces((0, b'\x1b[57442;5u\x1b[97;5:2u\x1b[97;5:3u\x1b[57442;1:3u'),
                                   (1, b'\x1b[11~\x1b[1;1:3P\x1b[E\x1b[57424u\x1b[57453u\x1b[13u\x1b'),
                                   (2, b'[18~x'), options=5),
        'terminal-strings': pieces((0, b'a\x1b]11;rgb:1e1e/1e1e/2e2e\x07b\x1bP1$r0m\x1b\\'),
                                   (1, b'\x1b_Gi=1;OK\x1b'), (1, b'\\\x9d0;t\x9c\xc2\x9ex\xc2\x9c\x1bXs\x18c'),
                                   (2, b'\x1b]52;c;' + b'QUJD' * 60), (255, b'\x1b]x\x1bPq\x1b]')),
    }


def ops(caps, *parts):
    """Input of fuzz_painter: the terminal's capabilities (PAINTER_CAPS), then
    operations: ('size', cols, rows, safe), ('cells', [(pos, ch, attr)]),
    ('fill', ch, attr, top, left, height, width), ('frame', shape, x, y),
    ('repaint',), ('hint', top, bottom, lines, real),
    ('sideways', left, right, top, bottom, columns, real)."""
    out = bytearray([caps])
    for p in parts:
        kind, args = p[0], p[1:]
        if kind == 'size':
            out += bytes([0, args[0] - 1, args[1] - 1, args[2]])
        elif kind == 'cells':
            out += bytes([1, len(args[0])])
            for pos, ch, attr in args[0]:
                out += bytes([pos >> 8, pos & 0xFF, ch, attr])
        elif kind == 'fill':
            ch, attr, top, left, h, w = args
            out += bytes([2, ch, attr, top, left, h - 1, w - 1])
        elif kind == 'frame':
            out += bytes([3, args[0], args[1] - 1, args[2] - 1])
        elif kind == 'hint':
            top, bottom, lines, real = args
            out += bytes([5, top, bottom - top, lines & 0xFF, 1 if real else 0])
        elif kind == 'sideways':
            left, right, top, bottom, columns, real = args
            out += bytes([6, left, right - left, top, bottom - top, columns & 0xFF, 1 if real else 0])
        else:
            out += bytes([4])
    return bytes(out)


# Relative moves, partial colour changes, repeat, erasing in colour, scroll
# regions, wrapping at the right edge, inserting and deleting characters:
# none of them, or all; or all with erasing only plain, as without colours.
PAINTER_CAPS = {'plain': 0x00, 'all': 0x7F, 'erasing-plain': 0xF7}


def painter_seeds():
    main_screen = [('fill', 0x20, 0x17, 0, 0, 25, 80), ('fill', 0xCD, 0x17, 7, 12, 1, 64),
                   ('fill', ord('A'), 0x0F, 6, 19, 1, 1), ('fill', 0xDB, 0x70, 2, 17, 1, 6)]
    edits = [('cells', [(80 * 2 + 17, ord('<'), 0x70), (80 * 2 + 18, ord('1'), 0x0F), (1999, 0xBC, 0x4E),
                        (0, 0xC9, 0x3E)])]
    # A grid whose rows below its top line move up by three, then back down.
    grid = [('fill', 0xCD, 0x17, r, 12, 1, 64) for r in range(7, 23, 3)]
    rows_moved = [('fill', ord('x'), 0x17, 20, 14, 2, 8), ('hint', 8, 22, 3, True), ('fill', 0xBA, 0x17, 20, 12, 2, 1),
                  ('frame', 0, 1, 1), ('hint', 8, 22, -3, True), ('frame', 0, 1, 1), ('hint', 8, 22, 3, False),
                  ('frame', 0, 1, 1)]
    shapes = {
        'exact-fit': [('size', 80, 25, 1), *main_screen, ('frame', 0, 1, 1), *edits, ('frame', 2, 35, 18),
                      ('frame', 2, 36, 18), ('frame', 0, 1, 1)],
        'centred': [('size', 150, 45, 1), *main_screen, ('frame', 2, 80, 25), *edits, ('frame', 2, 1, 1)],
        'too-small-then-enlarged': [('size', 60, 20, 1), *main_screen, ('frame', 2, 5, 5), *edits,
                                    ('frame', 2, 5, 5), ('size', 81, 26, 1), ('frame', 2, 5, 5),
                                    ('size', 79, 25, 1), ('frame', 0, 1, 1)],
        'last-cell-scrolls': [('size', 80, 25, 0), *main_screen, ('frame', 0, 1, 1),
                              ('cells', [(1999, ord('X'), 0x07), (1998, ord('Y'), 0x07)]), ('frame', 0, 1, 1),
                              ('size', 81, 25, 0), ('frame', 0, 1, 1)],
        # 80 x 24: the banner row is not shown, and a cursor there stands on the row below.
        'rows-24': [('size', 80, 24, 1), *main_screen, ('frame', 2, 11, 1), *edits, ('frame', 2, 6, 4),
                    ('size', 90, 24, 0), ('frame', 0, 1, 1)],
        'repaint': [('size', 100, 30, 1), *main_screen, ('frame', 0, 1, 1), ('repaint',), *edits,
                    ('frame', 2, 80, 1), ('repaint',), ('frame', 2, 80, 1)],
        'rows-moved': [('size', 100, 30, 1), *main_screen, *grid, ('frame', 0, 1, 1), *rows_moved],
        # The grid's columns right of its left line move left by nine, then back.
        'columns-moved': [('size', 80, 25, 1), *main_screen, *grid, ('fill', ord('k'), 0x17, 8, 14, 14, 8),
                          ('frame', 0, 1, 1), ('fill', ord('m'), 0x17, 8, 68, 14, 8),
                          ('sideways', 13, 75, 5, 22, 9, True), ('frame', 0, 1, 1),
                          ('sideways', 13, 75, 5, 22, -9, True), ('frame', 0, 1, 1),
                          ('sideways', 13, 75, 5, 22, 9, False), ('frame', 0, 1, 1)],
    }
    return {f'{name}-{caps}': ops(flags, *parts) for name, parts in shapes.items()
            for caps, flags in PAINTER_CAPS.items()}


def labels_seeds():
    """Labels files as written and as typed by hand: blanks, tabs, quotes,
    code page 437 beyond ASCII, lines that cannot be read."""
    return {
        'written': '# column,row  label\n3,2   P1 Fire 1\n12,1  Coin 2\n23,23 ""Hi""\n'.encode(),
        'by-hand': ' 3 , 2 \t"P1 Fire 1" \r\n# note\n\n1,1 café ☺ ═\n1,1 again\n'.encode(),
        'bad-lines': 'P1 Fire 1\n0,2 x\n3,24 x\n3,2\n3,2 a\x01b\n3,2 \xc5\xa7\n3,2x\n'.encode() + b'4,4 \xff\n',
        'long': ('1,1 ' + 'x' * 30 + '\n2,2 "' + 'y' * 24 + '"\n').encode(),
    }


def json_seeds():
    def text(rows=3, cols=4, typematic='false', column_pins='["A","B","C","D"]', row_pins='["M","N","O"]',
             cells='[]', other=''):
        return ('{"format":"vex8cfg","version":1,"rows":%d,"columns":%d,"typematic":%s,'
                '"column_pins":%s,"row_pins":%s,"cells":%s%s}\n'
                % (rows, cols, typematic, column_pins, row_pins, cells, other)).encode()
    letters = 'ABCDEFGHIJKLMNOPQRSTUVWX'
    grid = ','.join('{"column":%d,"row":%d,"key":%d}' % (c, r, 1 + (c * 12 + r) % 120)
                    for c in range(1, 13) for r in range(1, 13))
    return {
        'small': text(cells='[{"column":1,"row":1,"key":"F1","modifiers":["Ctrl","Alt"]},'
                            '{"column":3,"row":2,"key":31,"modifiers":["Shift"]}]',
                      other=',"other_bytes":{"510":79,"511":75}'),
        'default-12x12': text(12, 12, 'true', '[%s]' % ','.join('"%s"' % p for p in letters[:12]),
                              '[%s]' % ','.join('"%s"' % p for p in letters[12:]), '[%s]' % grid),
        'every-field': text(cells='[{"column":2,"row":3,"key":"left shift","key_number":44,'
                                  '"modifiers":["Ctrl"],"other_flags":8},'
                                  '{"column":4,"row":1,"key_number":250}]',
                            other=',"other_bytes":{"300":9,"505":1,"506":255}'),
        'same-pins': text(column_pins='["A","A","C","D"]'),
        'bad-key': text(cells='[{"column":1,"row":1,"key":"F13"}]'),
        'counts-out-of-limits': text(rows=30),
        'wrong-types': text(typematic='"yes"', cells='{"column":1}'),
        'control-in-a-name': b'{"format":"vex8cfg","version":1,"ro\u001bws":3}',
        'not-json': b'{"format":"vex8cfg",',
        'deep': b'[' * 2000 + b']' * 2000,
    }


def main():
    for target, seeds in (('fuzz_config', config_seeds()), ('fuzz_keys', keys_seeds()),
                          ('fuzz_encoder', encoder_seeds()), ('fuzz_key_decoder', key_decoder_seeds()),
                          ('fuzz_painter', painter_seeds()), ('fuzz_labels', labels_seeds()),
                          ('fuzz_json_import', json_seeds())):
        d = os.path.join(HERE, 'corpus', target)
        os.makedirs(d, exist_ok=True)
        for name, data in seeds.items():
            with open(os.path.join(d, name), 'wb') as f:
                f.write(data)
    return 0


if __name__ == '__main__':
    sys.exit(main())
