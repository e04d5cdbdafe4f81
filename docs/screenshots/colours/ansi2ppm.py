#!/usr/bin/env python3
"""Renders a tmux capture-pane -e dump (SGR colours, block-element symbols)
as a PPM picture: 8 x 16 pixels per cell, the xterm 256-colour palette."""
import re, sys

CW, CH = 8, 16
BASE16 = [(0,0,0),(205,0,0),(0,205,0),(205,205,0),(0,0,238),(205,0,205),(0,205,205),(229,229,229),
          (127,127,127),(255,0,0),(0,255,0),(255,255,0),(92,92,255),(255,0,255),(0,255,255),(255,255,255)]
def pal256(i):
    if i < 16: return BASE16[i]
    if i < 232:
        k = i - 16; lv = [0,95,135,175,215,255]
        return (lv[k//36], lv[k//6%6], lv[k%6])
    g = 8 + 10*(i-232); return (g,g,g)

def shape(ch):
    """Foreground coverage of a cell as a function (x, y) -> bool."""
    c = ord(ch)
    if ch == ' ': return lambda x, y: False
    if c == 0x2588: return lambda x, y: True
    if c == 0x2580: return lambda x, y: y < CH//2
    if 0x2581 <= c <= 0x2587:  # lower n/8
        n = c - 0x2580; return lambda x, y, n=n: y >= CH - CH*n//8
    if 0x2589 <= c <= 0x258F:  # left n/8
        n = 0x2590 - c; return lambda x, y, n=n: x < CW*n//8
    if c == 0x2590: return lambda x, y: x >= CW//2
    if c == 0x2594: return lambda x, y: y < CH//8
    if c == 0x2595: return lambda x, y: x >= CW - CW//8
    quads = {0x2596:'3',0x2597:'4',0x2598:'1',0x2599:'134',0x259A:'14',0x259B:'123',0x259C:'124',
             0x259D:'2',0x259E:'23',0x259F:'234'}
    if c in quads:
        q = quads[c]
        def f(x, y, q=q):
            k = (1 if x < CW//2 else 2) + (0 if y < CH//2 else 2)
            return str(k) in q
        return f
    if 0x2591 <= c <= 0x2593:  # shades
        d = c - 0x2590
        return lambda x, y, d=d: ((x + y*3) % 4) < d
    return lambda x, y: (CW//4 <= x < CW*3//4) and (CH//4 <= y < CH*3//4)

def main(src, dst, cols, rows):
    text = open(src, encoding='utf-8', errors='replace').read().split('\n')
    img = [[(0,0,0)]*(cols*CW) for _ in range(rows*CH)]
    # capture-pane -e writes only what changes, across line ends too.
    fg, bg, rev = (229,229,229), (0,0,0), False
    for r, line in enumerate(text[:rows]):
        col = 0; i = 0
        while i < len(line) and col < cols:
            m = re.match(r'\x1b\[([0-9;:]*)m', line[i:])
            if m:
                ps = [int(p) if p else 0 for p in re.split('[;:]', m.group(1))] if m.group(1) else [0]
                j = 0
                while j < len(ps):
                    p = ps[j]
                    if p == 0: fg, bg, rev = (229,229,229), (0,0,0), False
                    elif p == 7: rev = True
                    elif p == 27: rev = False
                    elif 30 <= p <= 37: fg = BASE16[p-30]
                    elif 90 <= p <= 97: fg = BASE16[p-90+8]
                    elif 40 <= p <= 47: bg = BASE16[p-40]
                    elif 100 <= p <= 107: bg = BASE16[p-100+8]
                    elif p == 39: fg = (229,229,229)
                    elif p == 49: bg = (0,0,0)
                    elif p in (38, 48):
                        if ps[j+1] == 5: v = pal256(ps[j+2]); j += 2
                        else: v = tuple(ps[j+2:j+5]); j += 4
                        if p == 38: fg = v
                        else: bg = v
                    j += 1
                i += m.end(); continue
            if line[i] == '\x1b':
                m = re.match(r'\x1b\[[0-9;?]*[A-Za-z]', line[i:]); i += m.end() if m else 1; continue
            f, b = (bg, fg) if rev else (fg, bg)
            cov = shape(line[i])
            for y in range(CH):
                row = img[r*CH + y]
                for x in range(CW):
                    row[col*CW + x] = f if cov(x, y) else b
            col += 1; i += 1
    with open(dst, 'wb') as out:
        out.write(b'P6\n%d %d\n255\n' % (cols*CW, rows*CH))
        for row in img:
            out.write(bytes(v for px in row for v in px))

if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
