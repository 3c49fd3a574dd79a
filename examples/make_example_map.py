#!/usr/bin/env python3
"""Writes example.map: a tiny map of our own (3 x 2 places) for trying Furcadia Tolvane.

Run it from this folder to make the file again: python3 make_example_map.py
"""
import struct

WIDTH, HEIGHT = 3, 2  # places across, rows down

HEADER = ["MAP V01.40 Furcadia", "name=Tolvane example", f"width={WIDTH}", f"height={HEIGHT}"]

# One number per place, column by column (all rows of the first column, then the next).
FLOORS = [1, 1, 2, 2, 1, 3]
OBJECTS = [0, 12, 0, 0, 12, 0]
REGIONS = [0, 0, 0, 1, 1, 0]
EFFECTS = [0, 0, 0, 0, 0, 0]
# Two wall halves per place (NW, NE), one byte each, again column by column: for each map
# column x (0 to 2 * WIDTH - 1) its rows; even columns hold NW halves, odd columns NE halves.
WALLS = [3, 0, 3, 0, 0, 0, 0, 5, 0, 0, 3, 0]


def words(values):
    return b"".join(struct.pack("<H", v) for v in values)


def main():
    data = "".join(line + "\n" for line in HEADER + ["BODY"]).encode("cp1252")
    data += words(FLOORS) + words(OBJECTS) + bytes(WALLS) + words(REGIONS) + words(EFFECTS)
    with open("example.map", "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
