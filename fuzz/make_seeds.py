"""Writes the small seed corpus of each fuzz target into fuzz/corpus/<name>/.

Run from anywhere: /usr/bin/python3 fuzz/make_seeds.py
"""
import base64
import gzip
import io
import json
import os
import struct
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "scripts"))
from binary_plist import encode as binary_plist  # noqa: E402


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def zvka_scramble(data):
    # The engine's keyless, position-dependent obfuscation of the ZVKA payload.
    out = bytearray()
    for i, b in enumerate(data):
        folded = (i ^ (i >> 8) ^ (i >> 16) ^ (i >> 24)) & 0xFF
        v, n = b ^ folded, i & 7
        out.append(((v << n) | (v >> (8 - n))) & 0xFF if n else v)
    return bytes(out)


def zvka(data):
    return b"zvka" + struct.pack("<III", 1, 1, len(data)) + zvka_scramble(gzip.compress(data))


SAMPLE = {"name": "unit", "level": 3, "big": 3000000000, "ratio": 0.5, "on": True,
          "tags": ["a", "b", [1, 2]], "blob": b"\x00\x01\x02", "nested": {"x": {}}}

write("plist_binary", "dict", binary_plist(SAMPLE))
write("plist_binary", "int", binary_plist(5))
write("plist_binary", "array", binary_plist([True, "text", [], {}]))

xml = ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n'
       '\t<key>a&amp;b</key>\n\t<string>x &lt; y &#65;</string>\n'
       '\t<key>n</key>\n\t<integer>-5</integer>\n\t<key>r</key>\n\t<real>1.500000</real>\n'
       '\t<key>d</key>\n\t<data>\n\tAAEC\n\t</data>\n\t<key>l</key>\n\t<array>\n\t\t<true/>\n'
       '\t\t<dict/>\n\t</array>\n</dict>\n</plist>').encode()
write("plist_xml", "dict", xml)
write("plist_xml", "array", b'<plist version="1.0"><array><integer>3000000000</integer><ustring>u</ustring></array></plist>')

write("json", "object", json.dumps({"b": [1, 2.5, -3e-7, True, None], "a": "q\"\\/\u00e9\n", "o": {}}).encode())
write("json", "escapes", b'["\\u4e2d\\ud83d\\ude00", 1e3, -0.5, TRUE, null]')

write("zvka", "text", zvka(b"hello hello hello hello"))
write("zvka", "binary", zvka(bytes(range(256)) * 4))

write("base64", "padded", base64.b64encode(b"any carnal pleasure."))
write("base64", "plain", base64.b64encode(bytes(range(48))))


def zip_archive(entries):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w") as z:
        for name, text, method in entries:
            z.writestr(zipfile.ZipInfo(name, (2020, 1, 1, 0, 0, 0)), text, method)
    return buf.getvalue()


write("zip", "mixed", zip_archive([("a.txt", "alpha " * 20, zipfile.ZIP_DEFLATED), ("dir/", "", zipfile.ZIP_STORED),
                                   ("dir/b.bin", bytes(range(256)), zipfile.ZIP_STORED)]))
write("zip", "empty_entry", zip_archive([("e", "", zipfile.ZIP_STORED), ("x", "x", zipfile.ZIP_DEFLATED)]))

write("zip_patch", "delete_and_add", zip_archive([("delete.txt", "a.txt\nmissing\n", zipfile.ZIP_DEFLATED),
                                                  ("C.TXT", "new charlie", zipfile.ZIP_DEFLATED),
                                                  ("d.txt", "delta", zipfile.ZIP_STORED)]))
write("zip_patch", "replace", zip_archive([("dir/b.txt", "b" * 100, zipfile.ZIP_DEFLATED)]))
