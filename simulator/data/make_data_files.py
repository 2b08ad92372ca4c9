#!/usr/bin/env python3
"""make_data_files.py KEYS_FILE STAGE: writes the suite's data files in their scrambled forms."""

import configparser
import itertools
import struct
import sys
import zlib
from pathlib import Path

SOURCES = Path(__file__).parent


def scramble(data, key):
    return bytes(byte ^ mask for byte, mask in zip(data, itertools.cycle(key)))


def container(payload):
    """A header tagged "HLGT", which carries the key, and the scrambled payload."""
    header = struct.Struct("<4s20xI8xIIIB31x")
    kind, key = 1, 0x5A
    size = header.size + len(payload)
    fields = header.pack(b"HLGT", size, header.size, len(payload), kind, key)
    return fields + scramble(payload, [key])


class ZipCipher:
    """The traditional zip encryption, which Python's zipfile can read but not write."""

    WORD = 0xFFFFFFFF
    MULTIPLIER = 134775813

    def __init__(self, password):
        self.keys = (0x12345678, 0x23456789, 0x34567890)
        for byte in password:
            self._absorb(byte)

    def encrypt(self, data):
        encrypted = bytearray()
        for byte in data:
            seed = self.keys[2] & 0xFFFF | 2
            encrypted.append(byte ^ (seed * (seed ^ 1) >> 8 & 0xFF))
            self._absorb(byte)
        return bytes(encrypted)

    def _absorb(self, byte):
        first = self._crc_step(self.keys[0], byte)
        second = ((self.keys[1] + (first & 0xFF)) * self.MULTIPLIER + 1) & self.WORD
        self.keys = (first, second, self._crc_step(self.keys[2], second >> 24))

    def _crc_step(self, crc, byte):
        return zlib.crc32(bytes([byte]), crc ^ self.WORD) ^ self.WORD


def protected_zip(name, content, password):
    """An archive of one deflated, encrypted entry. The same input gives the same bytes."""
    version, encrypted, deflated, time, date = 20, 1, 8, 0, 0x21  # 1 January 1980
    crc = zlib.crc32(content)
    deflater = zlib.compressobj(wbits=-zlib.MAX_WBITS)
    password_check = bytes(11) + bytes([crc >> 24])
    data = ZipCipher(password).encrypt(
        password_check + deflater.compress(content) + deflater.flush())

    entry = struct.pack("<5H3IH2x", version, encrypted, deflated, time, date,
                        crc, len(data), len(content), len(name))
    local = b"PK\x03\x04" + entry + name + data
    # No comment and no attributes; the entry lies at offset 0.
    directory = b"PK\x01\x02" + struct.pack("<H", version) + entry + bytes(14) + name
    end = b"PK\x05\x06" + struct.pack("<4x2H2I2x", 1, 1, len(directory), len(local))
    return local + directory + end


def data_files(keys):
    def source(name):
        return (SOURCES / name).read_bytes()

    games = source("games.json")
    tmp_file_key = int(keys["tmp_file_key"], 0)
    return {
        "data/gamesdb_dc.dat": scramble(games, keys["games_database_key"].encode()),
        "data/gamemode.zip": protected_zip(b"gamesdb_dc", games, keys["archive_password"].encode()),
        "data/netmodeconfig.dat": container(source("net_modes.xml")),
        "data/speedtest.dat": b".tmp" + scramble(source("speed_test.xml"), [tmp_file_key]),
        "ressrc/chs/game.xml": source("game_list.xml"),
    }


def main(keys_file, stage):
    settings = configparser.ConfigParser(interpolation=None)
    settings.read_string(Path(keys_file).read_text(encoding="utf-8"))
    for name, content in data_files(settings["keys"]).items():
        path = Path(stage, name)
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
