// The page's sound output. Where the browser has an audio worklet, the game's mix is played by the
// processor in sound-worklet.js on the browser's audio thread: it asks for blocks over its port
// and this side answers each ask with blocks of the game's mix (posted, not shared: a ring in
// shared memory would need the page cross-origin isolated, which a plain host does not give).
// Without a worklet the game plays through SDL's device (a ScriptProcessorNode on this thread).
// Either way the context sleeps (is suspended) while nothing plays, as the game tells it.
'use strict';
var pellwaySound = (function () {
  const sound = { path: 'none', asleep: false };
  let ctx = null, node = null;
  // How many blocks the processor keeps ahead: enough to ride out a long frame of the game's
  // thread, few enough that a tap's click is heard at once (7 blocks of 512 frames: about 75 ms).
  // It asks for them two at a time, answered in one message: each message costs this thread about
  // as much as mixing its blocks, and one a block was a tenth of a phone's frame time. Two at a time
  // with one more ahead keeps the same 53 ms of sound queued when it asks.
  const ahead = 7, batch = 2;

  // The context SDL's device made, for the fallback's sleep.
  function sdlContext() {
    return typeof Module !== 'undefined' && Module.SDL2 && Module.SDL2.audioContext || null;
  }
  // Called by the game as it starts: the worklet's context and its rate, or 0 for SDL's device.
  sound.open = function () {
    sound.path = 'script-processor';
    if (typeof AudioWorkletNode !== 'function' || typeof AudioContext !== 'function') return 0;
    try {
      ctx = new AudioContext({ latencyHint: 'interactive' });
    } catch (e) {
      return 0;
    }
    if (!ctx.audioWorklet) {
      ctx.close();
      ctx = null;
      return 0;
    }
    sound.path = 'worklet';
    // Browsers keep a context silent until the first touch: the page starts it then.
    if (typeof autoResumeAudioContext === 'function') autoResumeAudioContext(ctx);
    return ctx.sampleRate;
  };
  // The game's mix for the worklet: pull() gives one block of blockFrames stereo frames
  // (interleaved); useDevice() hands the sound to SDL's device when the worklet cannot start.
  sound.connect = function (blockFrames, pull, useDevice) {
    ctx.audioWorklet.addModule('sound-worklet.js').then(function () {
      node = new AudioWorkletNode(ctx, 'pellway-sound', { numberOfInputs: 0, numberOfOutputs: 1,
        outputChannelCount: [2], processorOptions: { ahead: ahead, batch: batch } });
      node.port.onmessage = function (e) {
        const m = e.data;
        if (m.need) {
          const blocks = [];
          for (let i = 0; i < m.need; i++) blocks.push(pull());
          node.port.postMessage({ blocks: blocks }, blocks.map(b => b.buffer));
        } else if (m.counts && sound.countsAsked) {
          sound.countsAsked(m.counts);
          sound.countsAsked = null;
        }
      };
      node.connect(ctx.destination);
      if (sound.asleep) ctx.suspend();
    }).catch(function (err) {
      console.warn('sound worklet could not start; playing on the page\'s thread', err);
      ctx.close();
      ctx = null;
      node = null;
      sound.path = 'script-processor';
      useDevice();
    });
  };
  // The game's word: nothing plays (asleep), or a sound is about to.
  sound.sleep = function (asleep) {
    sound.asleep = asleep;
    const c = ctx || sdlContext();
    if (!c) return;
    if (asleep) {
      if (c.state === 'running') c.suspend();
      return;
    }
    // What was queued before the sleep is silence: dropped, so the new sound is heard at once.
    if (node) node.port.postMessage({ reset: true });
    if (c.state !== 'running') c.resume();
  };
  // The context sound plays through now (the worklet's or SDL's), for the page and its test.
  sound.context = function () { return ctx || sdlContext(); };
  // The processor's counts (quanta played, blocks taken, blocks that held sound, quanta it had
  // nothing for), or null without a worklet.
  sound.counts = function () {
    if (!node) return Promise.resolve(null);
    return new Promise(function (done) {
      sound.countsAsked = done;
      node.port.postMessage({ counts: true });
      // A suspended context's processor may answer only once it runs again.
      setTimeout(function () { if (sound.countsAsked === done) { sound.countsAsked = null; done(null); } }, 1000);
    });
  };
  return sound;
})();
