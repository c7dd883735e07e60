"""The engine's compact binary property-list encoding (magic "QTV3_PBH").

A dict's keys are written in byte order, each as a length byte and its text.
"""
import struct


def element(value, name=None):
    head = b"" if name is None else bytes([len(name)]) + name.encode()
    if isinstance(value, bool):
        return head + b"\x00" + bytes([value])
    if isinstance(value, int):
        if -2**31 <= value < 2**31:
            return head + b"\x01" + struct.pack("<i", value)
        return head + b"\x07" + struct.pack("<q", value)
    if isinstance(value, float):
        return head + b"\x02" + struct.pack("<f", value)
    if isinstance(value, bytes):
        return head + b"\x03" + struct.pack("<I", len(value)) + value
    if isinstance(value, str):
        text = value.encode()
        return head + b"\x04" + struct.pack("<I", len(text)) + text
    if isinstance(value, list):
        return head + b"\x05" + struct.pack("<I", len(value)) + b"".join(element(v) for v in value)
    keys = sorted(value, key=lambda k: k.encode())
    return head + b"\x06" + struct.pack("<I", len(keys)) + b"".join(element(value[k], k) for k in keys)


def encode(value):
    return b"QTV3_PBH" + struct.pack("<I", 0) + element(value)
