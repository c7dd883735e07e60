"""Python's zipfile as the oracle for the engine's zip archives.

make ZIP [--stored] NAME=TEXT ...  writes an archive with those entries, in order
                                   (a NAME ending in "/" is a directory entry;
                                   "\\n" in TEXT stands for a line break)
names ZIP                          prints the entry names, sorted, one a line,
                                   then "ok" when testzip finds no bad entry
read ZIP NAME                      prints the entry's text
md5 ZIP                            prints the content fingerprint: MD5 of the
                                   "name_crc" items sorted by name bytes, joined
                                   by single blanks
zeros ZIP NAME MIB                 writes a deflated entry of MIB mebibytes of zeros
forge-size ZIP NAME SIZE           sets the entry's declared uncompressed size in
                                   its local and central headers
corrupt ZIP NAME                   flips one byte in the middle of the entry's
                                   stored data
"""
import hashlib
import sys
import zipfile


def main():
    command, path = sys.argv[1], sys.argv[2]
    if command == "make":
        args = sys.argv[3:]
        method = zipfile.ZIP_DEFLATED
        if args and args[0] == "--stored":
            method = zipfile.ZIP_STORED
            args = args[1:]
        with zipfile.ZipFile(path, "w", method) as z:
            for arg in args:
                name, _, text = arg.partition("=")
                z.writestr(name, text.replace("\\n", "\n"))
        return 0
    if command == "names":
        with zipfile.ZipFile(path) as z:
            for name in sorted(z.namelist()):
                print(name)
            print("ok" if z.testzip() is None else "bad")
        return 0
    if command == "read":
        with zipfile.ZipFile(path) as z:
            sys.stdout.write(z.read(sys.argv[3]).decode())
        return 0
    if command == "md5":
        with zipfile.ZipFile(path) as z:
            items = sorted(z.infolist(), key=lambda i: i.filename.encode())
            text = " ".join(f"{i.filename}_{i.CRC}" for i in items)
        print(hashlib.md5(text.encode()).hexdigest())
        return 0
    if command == "zeros":
        with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
            with z.open(sys.argv[3], "w", force_zip64=True) as entry:
                block = bytes(1 << 20)
                for _ in range(int(sys.argv[4])):
                    entry.write(block)
        return 0
    if command == "forge-size":
        with zipfile.ZipFile(path) as z:
            info = z.getinfo(sys.argv[3])
        with open(path, "r+b") as f:
            data = bytearray(f.read())
        size = int(sys.argv[4]).to_bytes(4, "little")
        data[info.header_offset + 22:info.header_offset + 26] = size
        central = data.find(b"PK\x01\x02")
        name = info.filename.encode()
        while data[central + 46:central + 46 + len(name)] != name:
            central = data.find(b"PK\x01\x02", central + 4)
        data[central + 24:central + 28] = size
        with open(path, "wb") as f:
            f.write(data)
        return 0
    if command == "corrupt":
        with zipfile.ZipFile(path) as z:
            info = z.getinfo(sys.argv[3])
        with open(path, "r+b") as f:
            f.seek(info.header_offset + 26)
            name_len = int.from_bytes(f.read(2), "little")
            extra_len = int.from_bytes(f.read(2), "little")
            data_at = info.header_offset + 30 + name_len + extra_len + info.compress_size // 2
            f.seek(data_at)
            byte = f.read(1)[0]
            f.seek(data_at)
            f.write(bytes([byte ^ 0x01]))
        return 0
    return 2


if __name__ == "__main__":
    sys.exit(main())
