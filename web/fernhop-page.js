// Fernhop's page: starts the game once the settings store has been read back from the browser's storage,
// keeps that storage up to date after every frame that changed the store and when the page is hidden, and
// answers the browser tests through window.fernhop.
//
// Address options: ?scene=Level1 starts a scene; &input=... replays an input script, either a file beside the
// page (replays/Level1.input) or the script itself ("60 press Right;120 tap Up", lines split by ';' when
// the text has no line breaks); &seed=N; &touch=1 shows the on-screen controls on a desktop browser.
(function () {
  'use strict';
  const STORE_DIR = '/fernhop';
  const STORE_FILE = STORE_DIR + '/settings.db';
  const params = new URLSearchParams(location.search);
  const message = document.getElementById('message');
  const canvas = document.getElementById('canvas');
  const touchScreen = ('ontouchstart' in window) || navigator.maxTouchPoints > 0 || params.get('touch') === '1';

  // What the tests and the measurements read.
  const page = {
    started: false, failed: null, frames: 0, firstFrameMs: null, homeMs: null,
    syncs: 0, syncErrors: 0, storeLoaded: false, frameMs: [], log: [],
    state() { return JSON.parse(Module.ccall('fh_web_state', 'string', [], [])); },
    sync() { return syncStore(true); },
    // Resolves, after the next frame has drawn, with the number of distinct colours on a small copy of it.
    sampleColours() { return new Promise((resolve) => { sampleWanted = resolve; }); },
  };
  let sampleWanted = null, watchingForHome = true;
  function countColours() {
    // Read in the frame's own task: a WebGL canvas keeps its picture only until the browser shows it.
    const copy = document.createElement('canvas');
    copy.width = 160; copy.height = 90;
    const g = copy.getContext('2d');
    g.drawImage(canvas, 0, 0, copy.width, copy.height);
    const d = g.getImageData(0, 0, copy.width, copy.height).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return seen.size;
  }
  window.fernhop = page;

  function show(text) { message.textContent = text; message.classList.remove('gone'); }
  function fail(text) { page.failed = text; show('Fernhop could not start: ' + text); console.error('fernhop: ' + text); }

  // The store goes to IndexedDB after the frames that changed it (one sync at a time; a change during a
  // sync brings another when it ends).
  let syncing = false, again = false, lastStamp = 0;
  function storeStamp() {
    try { return Module.FS.stat(STORE_FILE).mtime.getTime(); } catch (e) { return 0; }
  }
  function syncStore(force) {
    return new Promise((resolve) => {
      if (!page.storeLoaded) return resolve(false);
      const stamp = storeStamp();
      if (!force && stamp === lastStamp) return resolve(false);
      if (syncing) { again = true; return resolve(false); }
      syncing = true;
      lastStamp = stamp;
      Module.FS.syncfs(false, (err) => {
        syncing = false;
        if (err) { page.syncErrors++; console.error('fernhop: saving the settings store failed: ' + err); }
        else page.syncs++;
        if (again) { again = false; syncStore(false); }
        resolve(!err);
      });
    });
  }
  document.addEventListener('visibilitychange', () => { if (document.hidden) syncStore(true); });
  window.addEventListener('pagehide', () => syncStore(true));

  // Browsers start sound only after a gesture: the first touch, click or key resumes it (and, on a phone,
  // asks for full screen in landscape).
  function onGesture() {
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
    if (touchScreen && !document.fullscreenElement && document.documentElement.requestFullscreen && !params.has('input')) {
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(() => {
        if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
      }).catch(() => {});
    }
  }
  for (const type of ['touchend', 'mousedown', 'keydown'])
    window.addEventListener(type, onGesture, { capture: true, passive: true });

  async function inputScript() {
    const given = params.get('input');
    if (given === null) return null;
    if (/^[\w./-]+\.input$/.test(given)) {
      const answer = await fetch(given);
      if (!answer.ok) throw new Error('cannot read input script "' + given + '": HTTP ' + answer.status);
      return { name: given, text: await answer.text() };
    }
    return { name: 'page address', text: given.includes('\n') ? given : given.split(';').join('\n') };
  }

  function gameArguments(script) {
    const w = Math.max(64, Math.round(window.innerWidth || 1280));
    const h = Math.max(64, Math.round(window.innerHeight || 720));
    const args = ['--assets', '/assets', '--config', '/config/fernhop.json', '--store', STORE_FILE,
                  '--size', w + 'x' + h];
    if (params.get('scene')) args.push('--scene', params.get('scene'));
    if (script) args.push('--input', '/input.txt');
    const seed = params.get('seed') || (script ? '0' : null);
    if (seed !== null) args.push('--seed', seed);
    if (touchScreen) args.push('--touch-controls');
    return args;
  }

  window.Module = {
    canvas,
    print: (t) => { page.log.push(t); if (page.log.length > 400) page.log.shift(); console.log(t); },
    printErr: (t) => { page.log.push(t); if (page.log.length > 400) page.log.shift(); console.warn(t); },
    setStatus: (t) => { if (t && !page.started) show(t.replace(/\(\d+\/\d+\)/, '')); },
    onAbort: (what) => fail('the game stopped: ' + what),
    fernhopAfterFrame(frameMs) {
      const now = performance.now();
      page.frames++;
      if (page.firstFrameMs === null) { page.firstFrameMs = now; message.classList.add('gone'); }
      page.frameMs.push(frameMs);
      if (page.frameMs.length > 600) page.frameMs.shift();
      if (watchingForHome) {  // the first frame drawn in Home (a page started in another scene stops looking)
        const scene = page.state().scene;
        if (scene === 'Home') page.homeMs = now;
        if (scene) watchingForHome = false;
      }
      if (sampleWanted) { const done = sampleWanted; sampleWanted = null; done(countColours()); }
      syncStore(false);
    },
    onRuntimeInitialized() {
      const FS = Module.FS;
      FS.mkdir(STORE_DIR);
      FS.mount(Module.IDBFS, {}, STORE_DIR);
      FS.syncfs(true, async (err) => {
        // A store that cannot be read back starts empty, as a missing file does on the desktop.
        if (err) console.error('fernhop: reading the settings store from the browser failed: ' + err);
        page.storeLoaded = true;
        lastStamp = storeStamp();
        let script = null;
        try { script = await inputScript(); } catch (e) { return fail(e.message); }
        if (script) FS.writeFile('/input.txt', script.text);
        show('');
        message.classList.add('gone');
        page.started = true;
        try { Module.callMain(gameArguments(script)); }
        catch (e) { if (e !== 'unwind' && !(e && e.name === 'ExitStatus')) fail(String(e)); }
      });
    },
    quit: (status, why) => { if (status !== 0) fail('exit status ' + status + (why ? ': ' + why : '') + ' (see the console)'); },
  };

  const game = document.createElement('script');
  game.src = 'fernhop.js';
  game.onerror = () => fail('fernhop.js did not load');
  document.body.appendChild(game);
})();
