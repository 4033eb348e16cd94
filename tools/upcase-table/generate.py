#!/usr/bin/env python3
"""Writes src/text/WindowsUpcaseTable.inc: the letter case table of NTFS ($UpCase) as ranges.

Run as root-free as mkntfs allows: makes a small NTFS image, reads its $UpCase with ntfscat and
packs the 65,536 entries into runs of (first, last, delta, stride) so that the table is a few
hundred lines instead of 64K entries.
"""
import os
import struct
import subprocess
import sys
import tempfile


def upcase_table():
    with tempfile.TemporaryDirectory() as scratch:
        image = os.path.join(scratch, "upcase.img")
        with open(image, "wb") as out:
            out.truncate(8 << 20)
        subprocess.run(["mkntfs", "-F", "-q", "-f", image], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        raw = subprocess.run(["ntfscat", image, "$UpCase"], check=True,
                             stdout=subprocess.PIPE).stdout
    return struct.unpack("<65536H", raw)


def runs(table):
    mapped = [(c, table[c] - c) for c in range(65536) if table[c] != c]
    out = []
    i = 0
    while i < len(mapped):
        first, delta = mapped[i]
        stride = 1
        if i + 1 < len(mapped) and mapped[i + 1][1] == delta:
            stride = mapped[i + 1][0] - first
            if stride not in (1, 2):
                stride = 1
        last = first
        j = i + 1
        while j < len(mapped) and mapped[j][1] == delta and mapped[j][0] == last + stride:
            last = mapped[j][0]
            j += 1
        if last == first:
            stride = 1
        out.append((first, last, delta, stride))
        i = j
    return out


def main():
    target = sys.argv[1] if len(sys.argv) > 1 else "src/text/WindowsUpcaseTable.inc"
    with open(target, "w") as out:
        out.write("// Written by tools/upcase-table/generate.py from the $UpCase file of a new NTFS\n"
                  "// volume: {first, last, delta, stride}, each code point from first to last in\n"
                  "// steps of stride turned to upper case by adding delta.\n")
        for first, last, delta, stride in runs(upcase_table()):
            out.write(f"{{0x{first:04X}, 0x{last:04X}, {delta}, {stride}}},\n")


main()
