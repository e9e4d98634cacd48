#!/usr/bin/env python3
"""Texts written by the build's quoting functions and read back by a JSON
parser, a Turtle parser (sordi, as N-Triples) and a compiled C program must
be the texts that went in: quotes, backslashes, every control character,
question marks that could form trigraphs, and UTF-8 of two, three and four
bytes.

check_quoted_texts.py <cmake> <cmake/c_text.cmake> <sordi> <cc> <work folder>
"""
import json
import re
import subprocess
import sys
import unittest
from pathlib import Path

TEXTS = [
    'plain "quoted" text',
    "back\\slash\\",
    "tab\tnew line\ncarriage return\rform feed\fbackspace\b",
    "".join(chr(c) for c in range(1, 32)),
    "??= ??/ ??' what??!",
    "Verzögerung, Größe",
    "遅延時間",
    "emoji 🎛 and ⏱",
    "mixed \"遅延\"\\\t🎛",
]

# N-Triples literal escapes beyond JSON's: \UXXXXXXXX and \'.
LONG_ESCAPE = re.compile(r"\\U([0-9A-Fa-f]{8})")


def read_ntriples_literal(line):
    literal = line.split(" ", 2)[2].rsplit(" .", 1)[0]
    literal = LONG_ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), literal).replace("\\'", "'")
    return json.loads(literal, strict=False)


class QuotedTexts(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cmake, quoting, cls.sordi, cls.cc, work = sys.argv[1:6]
        cls.work = Path(work)
        cls.work.mkdir(parents=True, exist_ok=True)
        texts = cls.work / "in.json"
        texts.write_text(json.dumps(TEXTS), encoding="utf-8")
        script = Path(__file__).with_name("write_quoted_texts.cmake")
        subprocess.run([cmake, f"-DQUOTING={quoting}", f"-DTEXTS={texts}", f"-DOUT={cls.work}", "-P", str(script)],
                       check=True)

    def test_json_reads_every_text_back(self):
        self.assertEqual(json.loads((self.work / "texts.json").read_text(encoding="utf-8")), TEXTS)

    def test_turtle_reads_every_text_back(self):
        out = subprocess.run([self.sordi, str(self.work / "texts.ttl")], check=True, capture_output=True,
                             text=True, encoding="utf-8").stdout
        found = {}
        for line in out.splitlines():
            index = int(re.match(r"<urn:text:(\d+)>", line).group(1))
            found[index] = read_ntriples_literal(line)
        self.assertEqual([found.get(i) for i in range(len(TEXTS))], TEXTS)

    def test_c_compiler_reads_every_text_back(self):
        program = self.work / "texts"
        subprocess.run([self.cc, "-std=c11", "-Wall", "-Wextra", "-Werror", "-trigraphs", "-o", str(program),
                        str(self.work / "texts.c")], check=True)
        out = subprocess.run([str(program)], check=True, capture_output=True).stdout
        self.assertEqual(out.decode("utf-8").split("\0")[:-1], TEXTS)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
