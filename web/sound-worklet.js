// The game's sound on the browser's audio thread: plays the blocks of the game's mix that the page
// posts (interleaved stereo), in order, and asks for more once `batch` or more are missing from
// the `ahead` it keeps queued or on their way. A quantum with nothing queued plays silence and is counted (the page's thread was
// late). The page drops the queue when it wakes the sound after a sleep.
'use strict';
class PellwaySound extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const o = options.processorOptions || {};
    this.ahead = o.ahead || 6;
    this.batch = Math.max(1, Math.min(this.ahead, o.batch || 1));
    this.queue = [];
    this.at = 0;       // frames of queue[0] already played
    this.asked = 0;    // blocks asked for that have not come yet
    this.fed = false;  // a block came since the start or the last reset: a gap after it is lateness
    this.counts = { quanta: 0, blocks: 0, sounding: 0, starved: 0 };
    this.port.onmessage = e => {
      const m = e.data;
      if (m.blocks) {
        for (const block of m.blocks) {
          this.asked = Math.max(0, this.asked - 1);
          this.queue.push(block);
          this.fed = true;
          this.counts.blocks++;
          if (block.some(v => v !== 0)) this.counts.sounding++;
        }
      } else if (m.reset) {
        this.queue = [];
        this.at = 0;
        this.asked = 0;
        this.fed = false;
      } else if (m.counts) {
        this.port.postMessage({ counts: Object.assign({}, this.counts) });
      }
    };
  }

  process(inputs, outputs) {
    const out = outputs[0];
    const left = out[0], right = out[1] || out[0];
    const n = left.length;
    this.counts.quanta++;
    let i = 0;
    while (i < n && this.queue.length) {
      const block = this.queue[0];
      const frames = block.length >> 1;
      const take = Math.min(n - i, frames - this.at);
      for (let k = 0; k < take; k++) {
        left[i + k] = block[2 * (this.at + k)];
        right[i + k] = block[2 * (this.at + k) + 1];
      }
      i += take;
      this.at += take;
      if (this.at >= frames) {
        this.queue.shift();
        this.at = 0;
      }
    }
    if (i < n) {
      left.fill(0, i);
      right.fill(0, i);
      if (this.fed) this.counts.starved++;
    }
    const want = this.ahead - this.queue.length - this.asked;
    if (want >= this.batch) {
      this.asked += want;
      this.port.postMessage({ need: want });
    }
    return true;
  }
}
registerProcessor('pellway-sound', PellwaySound);
