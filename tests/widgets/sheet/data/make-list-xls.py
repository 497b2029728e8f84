#!/usr/bin/env python3
# Writes list.xls: the smallest .xls workbook a spreadsheet program reads (a
# compound file holding a BIFF8 "Workbook" stream), whose first sheet holds
#   row 1: 1001 | 张三 | 销售部     row 2: empty     row 3: 1002 (a number) | 李四
# With "empty-first-sheet", the workbook begins with an empty sheet "封面"
# and the rows above are on its second sheet "名单" (list-second-sheet.xls).
# Usage: make-list-xls.py list.xls [empty-first-sheet]
import struct, sys

def rec(t, data): return struct.pack('<HH', t, len(data)) + data
def bof(dt): return rec(0x0809, struct.pack('<HHHHII', 0x0600, dt, 0x0DBB, 0x07CC, 0, 6))
def u16str(s):
    b = s.encode('utf-16-le')
    return struct.pack('<HB', len(s), 1) + b

strings = ['1001', '张三', '销售部', '李四']
cells = [(0, 0, 0), (0, 1, 1), (0, 2, 2), (2, 1, 3)]  # row, col, sst index; row 1 empty

empty_first = len(sys.argv) > 2 and sys.argv[2] == 'empty-first-sheet'
names = ['封面', '名单'] if empty_first else ['Sheet1']

def boundsheet(offset, name):
    wide = not name.isascii()
    text = name.encode('utf-16-le') if wide else name.encode('latin-1')
    return rec(0x0085, struct.pack('<IBB', offset, 0, 0) + struct.pack('<BB', len(name), int(wide)) + text)

def globals_(sheet_offsets):
    g = bof(0x0005) + rec(0x0042, struct.pack('<H', 1200))
    for offset, name in zip(sheet_offsets, names):
        g += boundsheet(offset, name)
    sst = struct.pack('<II', len(cells), len(strings)) + b''.join(u16str(s) for s in strings)
    g += rec(0x00FC, sst) + rec(0x000A, b'')
    return g

empty = bof(0x0010) + rec(0x0200, struct.pack('<IIHHH', 0, 0, 0, 0, 0)) + rec(0x000A, b'') if empty_first else b''
g0 = globals_([0] * len(names))
g = globals_([len(g0), len(g0) + len(empty)] if empty_first else [len(g0)])
sheet = bof(0x0010) + rec(0x0200, struct.pack('<IIHHH', 0, 3, 0, 3, 0))
for r, c, i in cells:
    sheet += rec(0x00FD, struct.pack('<HHHI', r, c, 0, i))
sheet += rec(0x0203, struct.pack('<HHHd', 2, 0, 0, 1002.0))
sheet += rec(0x000A, b'')
wb = g + empty + sheet
assert len(wb) <= 4096
wb += b'\0' * (4096 - len(wb))

ENDCHAIN, FREE, FATSECT, NOSTREAM = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFF
header = b'\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1' + b'\0' * 16
header += struct.pack('<HHHHH', 0x3E, 3, 0xFFFE, 9, 6) + b'\0' * 6
header += struct.pack('<IIIIIIII', 0, 1, 1, 0, 4096, ENDCHAIN, 0, ENDCHAIN) + struct.pack('<I', 0)
header += struct.pack('<I', 0) + struct.pack('<I', FREE) * 108
assert len(header) == 512, len(header)
fat = [FATSECT, ENDCHAIN] + [3, 4, 5, 6, 7, 8, 9, ENDCHAIN]
fat += [FREE] * (128 - len(fat))
fat = struct.pack('<128I', *fat)

def dirent(name, typ, child, start, size):
    n = name.encode('utf-16-le') + b'\0\0' if name else b''
    e = n + b'\0' * (64 - len(n))
    e += struct.pack('<HBB', len(n), typ, 1 if typ else 0)
    e += struct.pack('<III', NOSTREAM, NOSTREAM, child)
    e += b'\0' * 16 + struct.pack('<I', 0) + b'\0' * 16
    e += struct.pack('<III', start, size, 0)
    assert len(e) == 128
    return e

d = dirent('Root Entry', 5, 1, ENDCHAIN, 0) + dirent('Workbook', 2, NOSTREAM, 2, 4096)
d += dirent('', 0, NOSTREAM, 0, 0) * 2
open(sys.argv[1], 'wb').write(header + fat + d + wb)
