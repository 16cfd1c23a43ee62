"""Writes a 16-bit mono WAV as 4-bit IMA ADPCM (a quarter of the bytes; SDL's WAV reader decodes
it at load), optionally at half the rate: each pair of samples averaged first, a simple low-pass
before dropping every other one, so nothing folds back.
    adpcm.py SOURCE TARGET [--half-rate]"""
import array
import struct
import sys
import wave

STEPS = [7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73,
         80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494,
         544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499,
         2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487,
         12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767]
INDEX = [-1, -1, -1, -1, 2, 4, 6, 8]
BLOCK = 512                      # bytes per block: a 4-byte header, then two samples a byte
PER_BLOCK = (BLOCK - 4) * 2 + 1  # the header holds the first sample whole


def encode_block(samples, index):
    out = bytearray(struct.pack("<hBB", samples[0], index, 0))
    predicted = samples[0]
    nibbles = []
    for s in samples[1:]:
        step = STEPS[index]
        diff = s - predicted
        code = 0
        if diff < 0:
            code = 8
            diff = -diff
        delta = step >> 3
        if diff >= step:
            code |= 4
            diff -= step
            delta += step
        if diff >= step >> 1:
            code |= 2
            diff -= step >> 1
            delta += step >> 1
        if diff >= step >> 2:
            code |= 1
            delta += step >> 2
        predicted = max(-32768, min(32767, predicted - delta if code & 8 else predicted + delta))
        index = max(0, min(88, index + INDEX[code & 7]))
        nibbles.append(code)
    while len(nibbles) < PER_BLOCK - 1:
        nibbles.append(0)
    for i in range(0, len(nibbles), 2):
        out.append(nibbles[i] | nibbles[i + 1] << 4)
    return out, index


def main():
    src, dst = sys.argv[1], sys.argv[2]
    half = "--half-rate" in sys.argv[3:]
    with wave.open(src) as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise SystemExit(f"{src}: expected 16-bit mono")
        rate = w.getframerate()
        samples = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder != "little":
        samples.byteswap()
    if half:
        samples = array.array("h", ((samples[i] + samples[i + 1]) // 2 for i in range(0, len(samples) - 1, 2)))
        rate //= 2
    data = bytearray()
    index = 0
    for start in range(0, len(samples), PER_BLOCK):
        block = list(samples[start:start + PER_BLOCK])
        block += [block[-1]] * (PER_BLOCK - len(block))
        encoded, index = encode_block(block, index)
        data += encoded
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, rate, rate * BLOCK // PER_BLOCK, BLOCK, 4, 2, PER_BLOCK)
    fact = struct.pack("<I", len(samples))
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"fact" + struct.pack("<I", 4) + fact
    body += b"data" + struct.pack("<I", len(data)) + bytes(data)
    with open(dst, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


main()
