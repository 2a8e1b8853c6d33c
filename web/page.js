// The page around the game: the loading screen, the first touch that
// starts sound, fullscreen and landscape on a phone, and the arguments a
// URL may pass (?arg=--scene&arg=run).
'use strict';

(function () {
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');

  // Browsers start Web Audio suspended until the player touches the page;
  // the contexts OpenAL makes are kept here to be resumed on that touch.
  const audioContexts = [];
  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    const Recorded = function (...args) {
      const context = new NativeAudioContext(...args);
      audioContexts.push(context);
      return context;
    };
    Recorded.prototype = NativeAudioContext.prototype;
    window.AudioContext = Recorded;
    window.webkitAudioContext = Recorded;
  }
  function resumeAudio() {
    for (const context of audioContexts) if (context.state === 'suspended') context.resume().catch(() => {});
  }

  function askFullscreenLandscape() {
    const root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({navigationUI: 'hide'})
      .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null)
      .catch(() => { /* refused, or not on this device: the game plays as it is */ });
  }

  window.addEventListener('pointerdown', resumeAudio, true);
  window.addEventListener('keydown', resumeAudio, true);
  window.addEventListener('pointerup', (event) => {
    if (event.pointerType === 'touch') askFullscreenLandscape();
  }, true);
  // No page scroll, pinch zoom, double-tap zoom or long-press menu; and no
  // mouse events made up from touches, which the game would take for a
  // second press.
  for (const type of ['touchstart', 'touchend', 'touchmove', 'gesturestart', 'gesturechange', 'dblclick']) {
    document.addEventListener(type, (event) => event.preventDefault(), {passive: false});
  }
  document.addEventListener('contextmenu', (event) => event.preventDefault());

  function fail(text) {
    loading.classList.remove('done');
    loading.classList.add('failed');
    status.textContent = text;
  }

  // What the game writes to its log, kept for anyone who asks (the tests).
  const lines = [];
  window.quillmereLog = lines;
  window.quillmereFirstFrame = null;
  function hear(text) {
    lines.push(text);
    if (window.quillmereFirstFrame === null && text.includes('First frame after')) {
      window.quillmereFirstFrame = performance.now();
      loading.classList.add('done');
    }
  }

  window.Module = {
    canvas: canvas,
    arguments: new URLSearchParams(location.search).getAll('arg'),
    print: (text) => { hear(text); console.log(text); },
    printErr: (raw) => {
      const text = raw.replace(/\x1b\[[0-9;]*m/g, ''); // the log's terminal colours
      hear(text);
      // spdlog marks its levels; only errors are errors to the console.
      if (/\[(error|critical)\]/.test(text)) console.error(text); else console.log(text);
    },
    setStatus: (text) => {
      const m = text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, '');
    },
    monitorRunDependencies: (left) => { if (left === 0) { fill.style.width = '100%'; status.textContent = 'Starting…'; } },
    onAbort: (what) => fail('The game stopped: ' + what),
  };
  window.addEventListener('error', (event) => fail('The game stopped: ' + event.message));
})();
