#!/usr/bin/env python3
"""Writes the page target's seeds (fuzz/corpus/pages/) from real-format rows and system facts.

The target reads its input through FuzzedDataProvider: texts from the front, each ended by a
backslash and one more character ("\\\\" stands for one backslash), and the row count and the
flags from the back, one byte each, last byte first. This lays real values out that way.
"""
import pathlib

ROWS = {
    "botmatch": [
        ["DM-Rankin.ut2", "12", "Current", "1024x768", "27.460000", "51.850000", "98.230000",
         "51.847000", "3369", "UT2004"],
        ["CTF-Face3.ut2", "8", "High", "1600x1200", "9.100000", "33.333333", "inf",
         "33.330000", "3369", "Custom"],
        ["ONS-Primeval.ut2", "16", "Low", "640x480", "40.000000", "88.125000", "140.500000",
         "88.120000", "3369", "UT2004 Demo"],
    ],
    "timedemo": [
        ["Ons-Demo.demo4", "--", "Current", "1280x1024", "--", "61.208130", "--", "--", "3369",
         "Timedemo"],
        ["Benchmark.dem", "--", "Highest", "800x600", "20.5", "45.75", "70.125", "45.7",
         "2225", "Timedemo"],
    ],
    "none": [],
}
SYSTEM = ["Debian GNU/Linux 12 (bookworm), Linux 6.1.0-13-amd64", "2", "3400 MHz",
          "Intel(R) Core(TM) i5-4670 CPU @ 3.40GHz", "Intel Corporation HD Graphics <rev 06>",
          "i915 6.1.0", "16314376", "2097148"]
HASHES = ["0123456789abcdef0123456789abcdef", "d41d8cd98f00b204e9800998ecf8427e",
          "\\\\server\\share & \"quoted\""]


def text(value: str) -> bytes:
    return value.encode("utf-8").replace(b"\\", b"\\\\") + b"\\;"


def seed(rows, submittable: bool) -> bytes:
    front, back = bytearray(), []  # back: the bytes in the order they are taken
    back.append(len(rows))
    for row in rows:
        for field in row:
            front += text(field)
            back.append(0)  # no marker after the value
    back.append(1 if submittable else 0)
    for value in HASHES + SYSTEM:
        front += text(value)
        back.append(0)
    return bytes(front) + bytes(reversed(back))


def main() -> None:
    folder = pathlib.Path(__file__).resolve().parent / "corpus" / "pages"
    folder.mkdir(parents=True, exist_ok=True)
    for name, rows in ROWS.items():
        for submittable in (True, False):
            suffix = "submittable" if submittable else "from_file"
            (folder / f"{name}_{suffix}").write_bytes(seed(rows, submittable))


if __name__ == "__main__":
    main()
