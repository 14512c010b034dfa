// Fernhop's browser tests: the web build in headless Debian chromium, driven through puppeteer-core.
//   node web/test/browser_test.mjs BUILD_DIR        (FH_CHROMIUM names the browser binary)
// Serves BUILD_DIR on a free loopback port, then: the page draws Home; a replay given in the address wins
// Level1 and the store says "Level2" = 1; the store survives a reload; touches on the on-screen controls
// (two fingers at once) move the hero. Prints the measurements, then "N passed, N failed".
// Every wait is bounded; a page that cannot start fails the tests with the page's own words.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const root = path.resolve(process.argv[2] || 'build/web');
const chromium = process.env.FH_CHROMIUM || '/usr/bin/chromium';
const shots = path.resolve(root, '..', 'web-test');
fs.mkdirSync(shots, { recursive: true });
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png' };

function serve() {
  return new Promise((resolve, reject) => {
    const server = http.createServer((req, res) => {
      const url = new URL(req.url, 'http://localhost');
      // Answers for the web request test: a probe, a missing page, a long body and a silent server.
      if (url.pathname === '/net/probe') { res.writeHead(200, { 'Content-Type': 'text/plain' }); res.end('fernhop-probe-ok'); return; }
      if (url.pathname === '/net/missing') { res.writeHead(404, { 'Content-Type': 'text/plain' }); res.end('nothing here'); return; }
      if (url.pathname === '/net/long') { res.writeHead(200, { 'Content-Type': 'text/plain' }); res.end('x'.repeat(5000)); return; }
      if (url.pathname === '/net/silent') { setTimeout(() => { res.writeHead(200); res.end('late'); }, 3000); return; }
      const file = path.join(root, decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname));
      if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
        res.writeHead(404); res.end('not found'); return;
      }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
      fs.createReadStream(file).pipe(res);
    });
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// Polls fn (in node) until it gives a truthy value; throws with `what` after `ms`.
async function waitFor(what, ms, fn) {
  const end = Date.now() + ms;
  let last;
  while (Date.now() < end) {
    try { last = await fn(); if (last) return last; } catch (e) {
      if (e.message.startsWith('the page failed')) throw e;  // no point waiting on a page that stopped
      last = e.message;
    }
    await sleep(100);
  }
  throw new Error(`timed out after ${ms / 1000} s waiting for ${what}` + (last ? ` (last: ${JSON.stringify(last)})` : ''));
}

const results = [];
const figures = [];
async function test(name, fn) {
  const t0 = Date.now();
  try {
    await fn();
    results.push(true);
    console.log(`ok - ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push(false);
    console.log(`not ok - ${name}: ${e.message}`);
  }
}

async function openPage(browser, base, query, touch, size = { width: 1280, height: 720 }) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  await page.setViewport({ ...size, hasTouch: !!touch, isMobile: !!touch, deviceScaleFactor: 1 });
  await page.goto(base + '/index.html' + query, { waitUntil: 'load', timeout: 30000 });
  page.problems = problems;
  return page;
}

// The page's own state, or its failure as an exception.
async function state(page) {
  const s = await page.evaluate(() => {
    const f = window.fernhop;
    if (!f) return { failed: 'no window.fernhop' };
    if (f.failed) return { failed: f.failed, log: f.log.slice(-8) };
    if (!f.started || !f.frames) return null;
    return f.state();
  });
  if (s && s.failed) throw new Error('the page failed: ' + s.failed + (s.log ? ' | ' + s.log.join(' | ') : ''));
  return s;
}

async function frameFigures(page) {
  return page.evaluate(() => {
    const f = window.fernhop;
    const ms = f.frameMs.slice().sort((a, b) => a - b);
    const mean = ms.reduce((a, b) => a + b, 0) / Math.max(1, ms.length);
    const mem = Module.HEAP8 ? Module.HEAP8.length : (Module.wasmMemory ? Module.wasmMemory.buffer.byteLength : 0);
    return { frames: ms.length, mean, p95: ms[Math.floor(ms.length * 0.95)] || 0, wasmBytes: mem,
             jsHeap: performance.memory ? performance.memory.usedJSHeapSize : 0 };
  });
}

async function main() {
  if (!fs.existsSync(path.join(root, 'fernhop.wasm'))) throw new Error(`no web build in ${root} (./build.sh web)`);
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fernhop-chromium-'));
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: chromium, headless: true, userDataDir: profile, protocolTimeout: 60000, timeout: 60000,
      args: ['--no-sandbox', '--disable-dev-shm-usage', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
             '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
             '--disable-backgrounding-occluded-windows', '--autoplay-policy=no-user-gesture-required',
             '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
             '--disable-component-update', '--disable-sync', '--disable-domain-reliability', '--no-pings'],
    });
  } catch (e) {
    server.close();
    throw new Error(`chromium (${chromium}) did not start: ${e.message}`);
  }
  try {
    await test('the page loads and draws Home', async () => {
      const page = await openPage(browser, base, '');
      await waitFor('the Home scene', 60000, async () => { const s = await state(page); return s && s.scene === 'Home'; });
      const homeMs = await page.evaluate(() => window.fernhop.homeMs);
      const colours = await waitFor('a drawn frame', 10000, () => page.evaluate(() => window.fernhop.sampleColours()));
      await page.screenshot({ path: path.join(shots, 'home.png') });
      if (colours < 20) throw new Error(`the Home frame looks blank: ${colours} colours`);
      figures.push(`time to the first Home frame: ${Math.round(homeMs)} ms after navigation (${colours} colours drawn)`);
      await page.close();
    });

    await test('a hidden tab stands still and saves the store; shown again, it plays on', async () => {
      const page = await openPage(browser, base, '');
      await waitFor('the Home scene', 60000, async () => { const s = await state(page); return s && s.scene === 'Home' && s.frame > 10; });
      const seen = () => page.evaluate(() => ({ frames: window.fernhop.frames, syncs: window.fernhop.syncs, hidden: document.hidden }));
      const before = await seen();
      const other = await browser.newPage();
      await other.bringToFront();
      const hidden = await waitFor('the tab hidden', 5000, async () => { const s = await seen(); return s.hidden && s; });
      await sleep(1000);
      const still = await seen();
      if (still.frames > hidden.frames + 1) throw new Error(`frames ran while hidden: ${hidden.frames} -> ${still.frames}`);
      if (!(still.syncs > before.syncs)) throw new Error('the store was not saved when the tab was hidden');
      await page.bringToFront();
      await waitFor('frames again once shown', 5000, async () => (await seen()).frames > still.frames + 5);
      await other.close();
      await page.close();
    });

    await test('a replay in the address wins Level1 and the store says Level2 = 1; it survives a reload', async () => {
      // A small page of the same shape: the browser's software drawing costs by the pixel, and a slow machine
      // must still get through the 900 frames in time.
      const page = await openPage(browser, base, '?scene=Level1&input=replays/Level1.input', false, { width: 640, height: 360 });
      const won = await waitFor('"Level2" = 1 in the store', 300000, async () => {
        const s = await state(page);
        return s && s.store.Level2 === 1 && s;
      });
      const f = await frameFigures(page);
      figures.push(`Level1 replay in the browser at 640x360: ${f.frames} frames, game frame ${f.mean.toFixed(2)} ms mean, ` +
                   `${f.p95.toFixed(2)} ms p95; wasm memory ${(f.wasmBytes / 1048576).toFixed(0)} MiB, ` +
                   `JS heap ${(f.jsHeap / 1048576).toFixed(1)} MiB`);
      await page.screenshot({ path: path.join(shots, 'level1-won.png') });
      await waitFor('the store saved to the browser', 10000, () => page.evaluate(() => window.fernhop.syncs > 0));
      await page.goto(base + '/index.html', { waitUntil: 'load', timeout: 30000 });
      const again = await waitFor('the game after the reload', 60000, () => state(page));
      if (again.store.Level2 !== 1) throw new Error(`after the reload the store has Level2 = ${again.store.Level2}`);
      for (const key of ['Level1', 'Level2']) if (won.store[key] !== again.store[key])
        throw new Error(`"${key}" was ${won.store[key]} before the reload and ${again.store[key]} after`);
      await page.close();
    });

    await test('a damaged store in the browser is moved aside and the game starts with defaults', async () => {
      // Damage the saved file itself, from a page of the same site where the game is not running.
      const page = await browser.newPage();
      await page.goto(base + '/net/probe', { waitUntil: 'load', timeout: 30000 });
      await page.evaluate(() => new Promise((resolve, reject) => {
        const open = indexedDB.open('/fernhop');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const tx = open.result.transaction('FILE_DATA', 'readwrite');
          const files = tx.objectStore('FILE_DATA');
          const get = files.get('/fernhop/settings.db');
          get.onsuccess = () => {
            if (!get.result) return reject(new Error('no saved store to damage'));
            const entry = get.result;
            entry.contents = new TextEncoder().encode('not a settings store, only words. '.repeat(200));
            entry.timestamp = new Date();
            files.put(entry, '/fernhop/settings.db');
          };
          tx.oncomplete = () => { open.result.close(); resolve(true); };
          tx.onerror = () => reject(tx.error);
        };
      }));
      await page.goto(base + '/index.html', { waitUntil: 'load', timeout: 30000 });
      const s = await waitFor('the game after the damage', 60000, async () => { const st = await state(page); return st && st.scene === 'Home' && st; });
      if (s.store.Level2 !== undefined) throw new Error(`the damaged store still gave Level2 = ${s.store.Level2}`);
      const files = await page.evaluate(() => Module.FS.readdir('/fernhop'));
      if (!files.some((f) => f.startsWith('settings.db.corrupt-'))) throw new Error('no moved-aside copy: ' + files.join(', '));
      await page.close();
    });

    await test('web requests go through the browser with the same answers and limits', async () => {
      const page = await openPage(browser, base, '?scene=Level1');
      await waitFor('the game running', 60000, () => state(page));
      const cases = [
        { url: base + '/net/probe', expect: { status: 200, error: '', text: 'fernhop-probe-ok' } },
        { url: base + '/net/missing', expect: { status: 404, error: 'HTTP 404', text: 'nothing here' } },
        { url: base + '/net/long', max: 1000, expect: { error: 'response body longer than 1000 bytes', text: '' } },
        { url: base + '/net/silent', timeout: 500, expect: { errorStarts: 'Timeout was reached', text: '' } },
        { url: 'ftp://127.0.0.1/file', expect: { status: 0, error: 'unsupported scheme "ftp" in "ftp://127.0.0.1/file"; only http and https are fetched' } },
        { url: 'http://user:secret@127.0.0.1:1/x', expect: { errorStarts: "Couldn't connect to server", errorLacks: 'secret' } },
      ];
      const ids = [];
      for (const c of cases)
        ids.push(await page.evaluate((u, m, t) => Module.ccall('fh_web_request_start', 'number', ['string', 'number', 'number'], [u, m, t]),
                                     c.url, c.max || 0, c.timeout || 0));
      for (let i = 0; i < cases.length; i++) {
        const c = cases[i];
        const r = await waitFor(`the answer to ${c.url}`, 15000, async () => {
          const got = JSON.parse(await page.evaluate((id) => Module.ccall('fh_web_request_result', 'string', ['number'], [id]), ids[i]));
          return got.done && got;
        });
        const e = c.expect;
        for (const key of ['status', 'error', 'text'])
          if (key in e && r[key] !== e[key]) throw new Error(`${c.url}: ${key} ${JSON.stringify(r[key])}, wanted ${JSON.stringify(e[key])}`);
        if (e.errorStarts && !r.error.startsWith(e.errorStarts)) throw new Error(`${c.url}: error ${JSON.stringify(r.error)}`);
        if (e.errorLacks && r.error.includes(e.errorLacks)) throw new Error(`${c.url}: the error shows the password: ${r.error}`);
      }
      await page.close();
    });

    await test('two fingers on the on-screen controls run and jump the hero', async () => {
      const page = await openPage(browser, base, '?scene=Level1', true);
      const ready = await waitFor('the on-screen controls', 60000, async () => {
        const s = await state(page);
        return s && s.scene === 'Level1' && s.hero && s.controlsVisible && s.controls.Right && s.controls.Jump && s.frame > 60 && s;
      });
      const css = await page.evaluate(() => ({ w: document.getElementById('canvas').clientWidth }));
      const k = css.w / ready.screen.w;
      const centre = (r) => ({ x: (r.x + r.w / 2) * k, y: (r.y + r.h / 2) * k });
      const right = centre(ready.controls.Right), jump = centre(ready.controls.Jump);
      const cdp = await page.createCDPSession();
      const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
      const x0 = ready.hero.x, y0 = ready.hero.y;
      await touch('touchStart', [{ x: right.x, y: right.y, id: 1 }]);
      await sleep(500);
      // a second finger on Jump while the first still holds Right
      await touch('touchStart', [{ x: right.x, y: right.y, id: 1 }, { x: jump.x, y: jump.y, id: 2 }]);
      let top = y0, both = false;
      const end = Date.now() + 700;
      while (Date.now() < end) {
        const s = await state(page);
        top = Math.max(top, s.hero.y);
        both = both || (s.controls.Right.down && s.controls.Jump.down);
        await sleep(30);
      }
      await touch('touchEnd', [{ x: right.x, y: right.y, id: 1 }]);
      await touch('touchEnd', []);
      const after = await state(page);
      if (!both) throw new Error('Right and Jump were never held down together');
      if (!(after.hero.x > x0 + 1)) throw new Error(`the hero did not run right: x ${x0} -> ${after.hero.x}`);
      if (!(top > y0 + 0.5)) throw new Error(`the hero did not jump: y ${y0}, highest ${top}`);
      await sleep(300);
      const released = await state(page);
      if (released.controls.Right.down || released.controls.Jump.down) throw new Error('a control stayed down after the fingers left');
      const f = await frameFigures(page);
      figures.push(`Level1 played by touch at 1280x720: ${f.frames} frames, game frame ${f.mean.toFixed(2)} ms mean, ` +
                   `${f.p95.toFixed(2)} ms p95`);
      // a phone turned, or the browser's bars coming and going: the game follows the new size
      await page.setViewport({ width: 960, height: 540, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
      await waitFor('the game at 960x540', 5000, async () => { const s = await state(page); return s.screen.w === 960 && s.screen.h === 540; });
      await page.close();
    });
  } finally {
    await browser.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  for (const f of figures) console.log('measured: ' + f);
}

main().then(() => {
  const passed = results.filter(Boolean).length;
  console.log(`browser: ${passed} passed, ${results.length - passed} failed`);
  process.exit(results.length && passed === results.length ? 0 : 1);
}, (e) => {
  console.log(`not ok - the browser tests could not run: ${e.message}`);
  console.log(`browser: 0 passed, ${Math.max(1, results.length)} failed`);
  process.exit(1);
});
