#!/usr/bin/env python3
"""Writes the hand-made seed files of the fuzz corpora (small BMPs of every
depth and compression the reader takes, short WAVs of the formats SDL loads,
and fingering files with the line-end, Ctrl-Z and block-length cases).
The files are committed; run this again only to change them."""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    path = os.path.join(HERE, "corpus", target, name)
    with open(path, "wb") as f:
        f.write(data)


# --- BMP -------------------------------------------------------------------

def bmp(width, height, bpp, pixels, palette=b"", compression=0, header=40,
        masks=b"", top_down=False):
    """pixels: the raw pixel array as stored in the file."""
    if header == 12:
        info = struct.pack("<IHHHH", 12, width, height, 1, bpp)
    else:
        info = struct.pack("<IiiHHIIiiII", header, width, -height if top_down else height,
                           1, bpp, compression, len(pixels), 2835, 2835,
                           len(palette) // (3 if header == 12 else 4), 0)
        if header > 40:
            extra = masks.ljust(header - 40, b"\0")
            info += extra
            masks = b""
    offset = 14 + len(info) + len(masks) + len(palette)
    head = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    return head + info + masks + palette + pixels


def rows(width, height, bpp, value):
    stride = ((width * bpp + 31) // 32) * 4
    out = b""
    for y in range(height):
        row = bytes(value(x, y) & 0xFF for x in range(stride))
        out += row
    return out


def gray_palette(n):
    return b"".join(struct.pack("<BBBB", i * 255 // (n - 1), i * 255 // (n - 1),
                                255 - i * 255 // (n - 1), 0) for i in range(n))


def bmp_seeds():
    put("fuzz_bmp", "1bpp.bmp", bmp(9, 3, 1, rows(9, 3, 1, lambda x, y: 0xA5 ^ y),
                                     gray_palette(2)))
    put("fuzz_bmp", "4bpp.bmp", bmp(5, 3, 4, rows(5, 3, 4, lambda x, y: x * 17 + y),
                                     gray_palette(16)))
    put("fuzz_bmp", "8bpp.bmp", bmp(4, 4, 8, rows(4, 4, 8, lambda x, y: x + 4 * y),
                                     gray_palette(16)))
    put("fuzz_bmp", "8bpp_os2.bmp",
        bmp(3, 2, 8, rows(3, 2, 8, lambda x, y: x + y), bytes([0, 0, 0, 255, 255, 255, 0, 128, 0,
                                                                 10, 20, 30]), header=12))
    put("fuzz_bmp", "16bpp_555.bmp", bmp(3, 3, 16, rows(3, 3, 16, lambda x, y: x * 31 + y)))
    put("fuzz_bmp", "16bpp_565.bmp",
        bmp(3, 2, 16, rows(3, 2, 16, lambda x, y: x * 7 + y), compression=3,
            masks=struct.pack("<III", 0xF800, 0x07E0, 0x001F)))
    put("fuzz_bmp", "24bpp.bmp", bmp(3, 2, 24, rows(3, 2, 24, lambda x, y: x * 40 + y)))
    put("fuzz_bmp", "24bpp_topdown.bmp",
        bmp(2, 3, 24, rows(2, 3, 24, lambda x, y: x * 9 + y * 50), top_down=True))
    put("fuzz_bmp", "32bpp.bmp", bmp(2, 2, 32, rows(2, 2, 32, lambda x, y: x * 3 + y)))
    put("fuzz_bmp", "32bpp_v4.bmp",
        bmp(2, 2, 32, rows(2, 2, 32, lambda x, y: x + y * 77), compression=3, header=108,
            masks=struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)))
    put("fuzz_bmp", "32bpp_v5.bmp",
        bmp(2, 1, 32, rows(2, 1, 32, lambda x, y: 200 - x), compression=3, header=124,
            masks=struct.pack("<III", 0x000000FF, 0x0000FF00, 0x00FF0000)))
    put("fuzz_bmp", "24bpp_h52.bmp", bmp(2, 2, 24, rows(2, 2, 24, lambda x, y: x + y), header=52))
    put("fuzz_bmp", "24bpp_h56.bmp", bmp(2, 2, 24, rows(2, 2, 24, lambda x, y: x + y), header=56))
    # RLE8: an encoded run, an absolute run, a delta, end of line, end of picture.
    rle8 = bytes([3, 1, 0, 3, 2, 3, 4, 0, 0, 0, 2, 1, 1, 2, 5, 0, 0, 4, 7, 0, 1])
    put("fuzz_bmp", "rle8.bmp", bmp(6, 4, 8, rle8, gray_palette(8), compression=1))
    # RLE4: the same commands with two pixels a byte.
    rle4 = bytes([5, 0x12, 0, 4, 0x34, 0x56, 0, 0, 0, 2, 1, 1, 3, 0xF0, 0, 0, 6, 0x77, 0, 1])
    put("fuzz_bmp", "rle4.bmp", bmp(7, 3, 4, rle4, gray_palette(16), compression=2))
    # Cut short inside the pixels.
    put("fuzz_bmp", "truncated.bmp", bmp(8, 8, 24, rows(8, 8, 24, lambda x, y: x ^ y))[:80])


# --- WAV -------------------------------------------------------------------

def chunk(tag, body):
    pad = b"\0" if len(body) % 2 else b""
    return tag + struct.pack("<I", len(body)) + body + pad


def wav(fmt, data, extra_chunks=b""):
    body = b"WAVE" + chunk(b"fmt ", fmt) + extra_chunks + chunk(b"data", data)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def fmt_chunk(tag, channels, rate, bits, block_align, extra=None):
    out = struct.pack("<HHIIHH", tag, channels, rate, rate * block_align, block_align, bits)
    if extra is not None:
        out += struct.pack("<H", len(extra)) + extra
    return out


def wav_seeds():
    n = 32
    put("fuzz_wav", "u8_mono.wav",
        wav(fmt_chunk(1, 1, 8000, 8, 1), bytes((128 + (i * 9 % 64)) & 0xFF for i in range(n))))
    put("fuzz_wav", "s16_stereo.wav",
        wav(fmt_chunk(1, 2, 22050, 16, 4),
            b"".join(struct.pack("<hh", i * 500, -i * 500) for i in range(n)),
            extra_chunks=chunk(b"LIST", b"INFOISFT\x05\0\0\0test\0")))
    put("fuzz_wav", "s24_mono.wav",
        wav(fmt_chunk(1, 1, 44100, 24, 3), b"".join(struct.pack("<i", i * 70000)[:3]
                                                    for i in range(n))))
    put("fuzz_wav", "s32_mono.wav",
        wav(fmt_chunk(1, 1, 44100, 32, 4), b"".join(struct.pack("<i", i * 9000000)
                                                    for i in range(n))))
    put("fuzz_wav", "f32_mono.wav",
        wav(fmt_chunk(3, 1, 48000, 32, 4, b""), b"".join(struct.pack("<f", (i - 16) / 16.0)
                                                         for i in range(n))))
    put("fuzz_wav", "alaw.wav", wav(fmt_chunk(6, 1, 8000, 8, 1, b""), bytes(range(0, 256, 8))))
    put("fuzz_wav", "mulaw.wav", wav(fmt_chunk(7, 1, 8000, 8, 1, b""), bytes(range(255, 0, -8))))
    # WAVE_FORMAT_EXTENSIBLE with the PCM sub-format.
    pcm_guid = struct.pack("<IHH", 1, 0x0000, 0x0010) + bytes([0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71])
    put("fuzz_wav", "extensible.wav",
        wav(fmt_chunk(0xFFFE, 1, 16000, 16, 2, struct.pack("<HI", 16, 4) + pcm_guid),
            b"".join(struct.pack("<h", i * 700) for i in range(n))))
    # IMA ADPCM: one block of 36 bytes, 65 samples.
    ima_block = struct.pack("<hBB", 100, 10, 0) + bytes((i * 37) & 0xFF for i in range(32))
    put("fuzz_wav", "ima_adpcm.wav",
        wav(fmt_chunk(0x11, 1, 8000, 4, 36, struct.pack("<H", 65)), ima_block))
    # MS ADPCM: one block of 32 bytes, 52 samples, the seven standard coefficient pairs.
    coefs = [(256, 0), (512, -256), (0, 0), (192, 64), (240, 0), (460, -208), (392, -232)]
    ms_extra = struct.pack("<HH", 52, 7) + b"".join(struct.pack("<hh", a, b) for a, b in coefs)
    ms_block = struct.pack("<Bhhh", 1, 16, 300, 200) + bytes((i * 91) & 0xFF for i in range(25))
    put("fuzz_wav", "ms_adpcm.wav", wav(fmt_chunk(2, 1, 8000, 4, 32, ms_extra), ms_block))
    # A data chunk that claims more than the file holds.
    whole = wav(fmt_chunk(1, 1, 8000, 16, 2), b"".join(struct.pack("<h", i) for i in range(n)))
    put("fuzz_wav", "truncated.wav", whole[:-20])
    # Rates the player refuses: a bare 44-byte header at 1 Hz, and one above 192 kHz.
    put("fuzz_wav", "rate_1hz_no_samples.wav", wav(fmt_chunk(1, 1, 1, 16, 2), b""))
    put("fuzz_wav", "rate_192001hz.wav", wav(fmt_chunk(1, 1, 192001, 16, 2), b"\0\1" * 8))
    # A data chunk claiming 4 GiB with eight bytes behind it.
    claims = wav(fmt_chunk(1, 1, 8000, 16, 2), b"\0\1" * 4)
    put("fuzz_wav", "data_claims_4gib.wav", claims[:-12] + struct.pack("<I", 0xFFFFFFFF) + claims[-8:])
    # Tiny IMA ADPCM, stereo, one block whose header claims 65535 samples per
    # block: a few bytes that would decode to far more.
    ima2 = struct.pack("<hBBhBB", 0, 0, 0, 0, 0, 0) + bytes(range(8))
    put("fuzz_wav", "ima_adpcm_tiny_claims_long_blocks.wav",
        wav(fmt_chunk(0x11, 2, 8000, 4, 16, struct.pack("<H", 65535)), ima2))


# --- Fingering files -------------------------------------------------------

MAJOR = "*мажор".encode("cp1251")


def apl_seeds():
    crlf = b"\r\n"
    put("fuzz_fingerings", "blocks.apl",
        crlf.join([b"comment", MAJOR, b"01 02 02 03 00 99", b"*m", b"01 02 02 03 00 99",
                   b"", b"*7", b"03 05 03 05 03 99", b"*"]) + crlf)
    put("fuzz_fingerings", "eleven.apl",
        crlf.join([b"*m"] + [b"0%d 02 02 03 00 99" % (i % 10) for i in range(11)] + [b"*"]))
    put("fuzz_fingerings", "no_end_line.apl", b"*m\r01 02 02 03 00 99\r02 03")
    put("fuzz_fingerings", "ctrl_z.apl", b"*m\r\n01 02 02 03 00 99\r\n\x1a*\r\n")
    put("fuzz_fingerings", "lf_only.apl", b"*m\n01 02 02 03 00 99\n*\n")
    put("fuzz_fingerings", "bad_fields.apl", b"*m\r-1 +2  3 xx 9\r\r 12345678901234567\r*\r")
    # The shapes that once froze the window, in small: the same block again and
    # again, a line that matches every key again and again, and a chord of
    # several blocks of ten under one header, each closed by a lone "*".
    put("fuzz_fingerings", "repeated_blocks.apl",
        crlf.join([MAJOR, b"00 01 00 02 03 99", b"*"] * 64) + crlf)
    put("fuzz_fingerings", "many_matches.apl", crlf.join([b"*"] + [b"0"] * 300) + crlf)
    put("fuzz_fingerings", "blocks_of_ten.apl",
        crlf.join(([b"*sus7"] + [b"0%d 02 00 01 00 99" % i for i in range(10)] + [b"*"]) * 3)
        + crlf)
    # Header lines of every shape before matches: after CR LF LF, after a CR
    # alone, with the star inside the line, and none before the first match.
    put("fuzz_fingerings", "header_lines.apl",
        b"01 02 02 03 00 99\r\n*sus\r\n\n*m\r\n01 02 02 03 00 99\r*6\r01 02 02 03 00 99\r"
        b"x*y\r\n01 02 02 03 00 99")


def main():
    for target in ("fuzz_bmp", "fuzz_wav", "fuzz_fingerings"):
        os.makedirs(os.path.join(HERE, "corpus", target), exist_ok=True)
    bmp_seeds()
    wav_seeds()
    apl_seeds()
    return 0


if __name__ == "__main__":
    sys.exit(main())
