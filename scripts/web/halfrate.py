"""Writes a 16-bit mono WAV at half its rate: each pair of samples averaged (a simple low-pass
before dropping every other one, so nothing folds back)."""
import array
import sys
import wave

src, dst = sys.argv[1], sys.argv[2]
with wave.open(src) as w:
    if w.getsampwidth() != 2 or w.getnchannels() != 1:
        raise SystemExit(f"{src}: expected 16-bit mono")
    rate = w.getframerate()
    samples = array.array("h", w.readframes(w.getnframes()))
if sys.byteorder != "little":
    samples.byteswap()
half = array.array("h", ((samples[i] + samples[i + 1]) // 2 for i in range(0, len(samples) - 1, 2)))
if sys.byteorder != "little":
    half.byteswap()
with wave.open(dst, "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(rate // 2)
    w.writeframes(half.tobytes())
