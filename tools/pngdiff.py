#!/usr/bin/env python3
"""Compares two folders of PNG screenshots pixel for pixel (standard library only).

    tools/pngdiff.py DIR_A DIR_B [--same A.png B.png]...

Every PNG under DIR_A must exist under DIR_B with the same size and pixels, and no PNG of
DIR_B may be missing from DIR_A. Each --same pair (paths relative to DIR_A) names two shots of
one state in one run that must be identical too. Prints one line a difference and the count
compared; exits 1 on any difference.
"""
import os
import struct
import sys
import zlib


def decode(path):
    """(width, height, rows of raw 8-bit RGB/RGBA bytes) of a non-interlaced 8-bit PNG."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG')
    pos, idat, head = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            head = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat.append(body)
        elif kind == b'IEND':
            break
    w, h, depth, colour, _, _, interlace = head
    channels = {2: 3, 6: 4, 0: 1, 4: 2}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError('unsupported PNG (depth %d, colour type %d)' % (depth, colour))
    raw = zlib.decompress(b''.join(idat))
    stride = w * channels
    rows, prev = [], bytearray(stride)
    for y in range(h):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, channels, rows


def differ(a, b):
    """None when the two PNGs hold the same pixels, else why not."""
    if open(a, 'rb').read() == open(b, 'rb').read():
        return None
    wa, ha, ca, ra = decode(a)
    wb, hb, cb, rb = decode(b)
    if (wa, ha) != (wb, hb):
        return 'size %dx%d against %dx%d' % (wa, ha, wb, hb)
    if ca != cb:
        return 'channels %d against %d' % (ca, cb)
    bad = [y for y in range(ha) if ra[y] != rb[y]]
    if not bad:
        return None
    count = sum(1 for y in bad for x in range(wa) if ra[y][x * ca:(x + 1) * ca] != rb[y][x * ca:(x + 1) * ca])
    return '%d pixels differ (rows %d to %d)' % (count, bad[0], bad[-1])


def pngs(root):
    out = set()
    for d, _, files in os.walk(root):
        out.update(os.path.relpath(os.path.join(d, f), root) for f in files if f.endswith('.png'))
    return out


def main(argv):
    args, same = [], []
    i = 0
    while i < len(argv):
        if argv[i] == '--same' and i + 2 < len(argv):
            same.append((argv[i + 1], argv[i + 2]))
            i += 3
        else:
            args.append(argv[i])
            i += 1
    if len(args) != 2:
        sys.stderr.write(__doc__)
        return 2
    left, right = args
    a, b = pngs(left), pngs(right)
    failures = ['missing in %s: %s' % (right, p) for p in sorted(a - b)]
    failures += ['missing in %s: %s' % (left, p) for p in sorted(b - a)]
    both = sorted(a & b)
    for p in both:
        why = differ(os.path.join(left, p), os.path.join(right, p))
        if why:
            failures.append('%s: %s' % (p, why))
    for x, y in same:
        why = differ(os.path.join(left, x), os.path.join(left, y))
        if why:
            failures.append('%s and %s in one run: %s' % (x, y, why))
    for f in failures:
        print(f)
    print('%d screenshots compared, %d differ' % (len(both) + len(same), len(failures)))
    return 1 if failures or not both else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
