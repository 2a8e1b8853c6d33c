// The browser build's end-to-end test (run by scripts/web-test).
// node web-test.mjs SITE_DIR GALLERY_DIR RESULTS_JSON
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import {createRequire} from 'node:module';
import path from 'node:path';
import zlib from 'node:zlib';

const [site, gallery, resultsPath] = process.argv.slice(2);
const require = createRequire(path.join(process.env.NODE_PATH, 'x.js'));
const {chromium} = require('playwright-core');

// A phone held sideways, 19.5:9.
const viewport = {width: 844, height: 390};
const logical = {width: 1280, height: 720};
const firstFrameBudgetMs = Number(process.env.QM_WEB_FIRST_FRAME_BUDGET_MS || 6000);
const failures = [];
const results = {viewport};

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// ------------------------------------------------------------ the server

const types = {'.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream'};
const files = new Map();
let rawBytes = 0;
let gzipBytes = 0;
for (const name of fs.readdirSync(site)) {
  const body = fs.readFileSync(path.join(site, name));
  const gz = zlib.gzipSync(body, {level: 9});
  files.set('/' + name, {body, gz, type: types[path.extname(name)] || 'application/octet-stream'});
  rawBytes += body.length;
  gzipBytes += gz.length;
}
results.downloadBytes = rawBytes;
results.downloadGzipBytes = gzipBytes;
const server = http.createServer((request, response) => {
  const url = new URL(request.url, 'http://127.0.0.1');
  const file = files.get(url.pathname === '/' ? '/index.html' : url.pathname);
  if (!file) { response.writeHead(404); response.end(); return; }
  const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
  response.writeHead(200, {'Content-Type': file.type, 'Cache-Control': 'no-cache',
    ...(gzip ? {'Content-Encoding': 'gzip'} : {})});
  response.end(gzip ? file.gz : file.body);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}/`;

// ------------------------------------------------------------ the browser

const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
const browser = await chromium.launch({
  executablePath,
  headless: true,
  // The sandbox needs an unprivileged user; only root goes without.
  chromiumSandbox: process.getuid() !== 0,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
const context = await browser.newContext({viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 1});
const page = await context.newPage();
const consoleErrors = [];
const consoleLines = [];
page.on('console', (message) => {
  consoleLines.push(`${message.type()}: ${message.text()}`);
  if (message.type() === 'error') consoleErrors.push(message.text());
});
page.on('pageerror', (error) => consoleErrors.push(String(error)));
const touch = await context.newCDPSession(page);

// Where a point of the game's 1280x720 frame is on the page: SDL letterboxes
// the frame inside the canvas, which fills the viewport.
function toPage(x, y) {
  const scale = Math.min(viewport.width / logical.width, viewport.height / logical.height);
  return {x: (viewport.width - logical.width * scale) / 2 + x * scale,
    y: (viewport.height - logical.height * scale) / 2 + y * scale};
}
async function touches(type, points) {
  await touch.send('Input.dispatchTouchEvent', {type,
    touchPoints: points.map(([id, x, y]) => ({...toPage(x, y), id, radiusX: 4, radiusY: 4, force: 1}))});
}
async function tap(x, y) {
  await touches('touchStart', [[0, x, y]]);
  await sleep(120);
  await touches('touchEnd', []);
  await sleep(400);
}
// The export is called directly: between frames the game's main is paused
// (asyncify), and ccall would take that for its own call pausing and answer
// with a promise that settles only when main ends.
const probe = () => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._quillmere_probe())));
async function until(what, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const state = await probe().catch(() => null);
    if (state && test(state)) return state;
    if (Date.now() > end) { check(false, `${what} (last state ${JSON.stringify(state)})`); return state; }
    await sleep(200);
  }
}
// The first-launch screens (the photosensitivity notice and the brightness
// check) have their own tests on the desktop; here they are marked seen, as
// after a first visit, so that the taps below reach the menu.
const firstLaunchSeen = ['photosensitivityNoticeSeen=1', 'brightnessChecked=1']
  .map((pref) => 'arg=--pref&arg=' + encodeURIComponent(pref)).join('&');
async function open(query = '') {
  await page.goto(base + (query ? query + '&' : '?') + firstLaunchSeen);
  await page.waitForFunction(() => window.quillmereFirstFrame !== null, null, {timeout: 60000});
  return page.evaluate(() => window.quillmereFirstFrame);
}
// The intro plays once a session; the menu takes taps after it.
const afterIntro = () => until('the menu after the intro', (s) => s.scene === 'menu' && s.time > 9.5, 60000);
const shot = (name) => page.screenshot({path: path.join(gallery, name)});

try {
  // The menu's first frame.
  const firstFrame = await open();
  results.firstFrameMs = Math.round(firstFrame);
  check(firstFrame < firstFrameBudgetMs, `first frame after ${Math.round(firstFrame)} ms (budget ${firstFrameBudgetMs} ms)`);
  await afterIntro();
  await shot('web-menu.png');

  // Houses, the cottage, Enter the house: a run.
  await tap(640, 225);
  await tap(260, 338);
  await tap(900, 622);
  const start = await until('a tap on Enter the house starts a run', (s) => s.scene === 'run' && s.player, 30000);

  // One finger on the stick walks right while another presses Mirror.
  if (start && start.player) {
    await sleep(1500); // the room's entrance settles
    const before = (await probe()).player;
    const frameBefore = (await probe()).frame;
    const started = Date.now();
    await touches('touchStart', [[1, 170, 550]]);
    for (let i = 1; i <= 8; ++i) { await touches('touchMove', [[1, 170 + i * 12, 550]]); await sleep(30); }
    await sleep(500);
    await touches('touchStart', [[1, 266, 550], [2, 1080, 610]]);
    let mirrored = false;
    for (let i = 0; i < 6; ++i) { mirrored ||= (await probe()).mirrorActive; await sleep(100); }
    await touches('touchEnd', [[1, 266, 550]]);
    await sleep(800);
    const after = await probe();
    await shot('web-run.png');
    await touches('touchEnd', []);
    results.browserRunFrameIntervalMs = Math.round(((Date.now() - started) / (after.frame - frameBefore)) * 100) / 100;
    check(after.player[0] > before[0] + 0.5, `touches on the stick move the player (${before} -> ${after.player})`);
    check(mirrored, 'a second finger on Mirror while walking turns the mirror on');

    // The tab goes to the background (another tab, the phone's home
    // screen): the run pauses and saves, as when a window loses its focus.
    await page.evaluate(() => { window.qmPersisted = 0; Module.onPersisted = () => { window.qmPersisted += 1; }; });
    const setHidden = (hidden) => page.evaluate((value) => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => value});
      Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (value ? 'hidden' : 'visible')});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const hidden = await until('a hidden tab pauses the run', (s) => s.paused, 5000);
    const saved = await page.waitForFunction(() => window.qmPersisted > 0, null, {timeout: 5000}).then(() => true, () => false);
    if (hidden && hidden.paused) check(true, 'a hidden tab pauses the run');
    check(saved, 'a hidden tab saves the run to IndexedDB');
    await setHidden(false);
  }

  // A purchase survives a reload: a store with 20 salt, written into the
  // browser's IndexedDB as the game's own would be, then one document bought.
  const seed = fs.readFileSync(process.env.QM_WEB_SEED_STORE);
  const store = '/libsdl/webtest/prefs.sqlite';
  await page.evaluate(async ([bytes, file]) => {
    FS.mkdirTree(file.replace(/\/[^/]*$/, ''));
    FS.writeFile(file, new Uint8Array(bytes));
    await new Promise((resolve) => FS.syncfs(false, resolve));
  }, [[...seed], store]);
  const query = `?arg=--prefs&arg=${encodeURIComponent(store)}`;
  await open(query);
  const seeded = await afterIntro();
  check(seeded && JSON.parse(seeded.gameData || '{}').shadowSalt === 20, 'the seeded store is read back from IndexedDB');
  await page.evaluate(() => { window.qmPersisted = 0; Module.onPersisted = () => { window.qmPersisted += 1; }; });
  await tap(640, 333); // Salt shop
  await tap(570, 574); // Buy a random document
  await page.waitForFunction(() => window.qmPersisted > 0, null, {timeout: 10000}).catch(() => {});
  await shot('web-shop.png');
  // Whatever a document costs: some salt spent, one document owned, and
  // the same after the reload.
  const bought = JSON.parse((await probe()).gameData || '{}');
  const summary = (r) => `salt ${r.shadowSalt}, documents ${JSON.stringify(r.ownedDocs)}`;
  check(bought.shadowSalt < 20 && (bought.ownedDocs || []).length === 1, `one document bought (${summary(bought)})`);
  await page.reload();
  await page.waitForFunction(() => window.quillmereFirstFrame !== null, null, {timeout: 60000});
  const reloaded = await until('the store after the reload', (s) => s.gameData, 20000);
  const record = JSON.parse((reloaded && reloaded.gameData) || '{}');
  check(record.shadowSalt === bought.shadowSalt && JSON.stringify(record.ownedDocs) === JSON.stringify(bought.ownedDocs),
    `the purchase survives a reload (${summary(record)})`);

  // Frame times of the run scene, measured by the game itself (--stats), as
  // on the desktop: scripts/web-test prints them beside nothing; see
  // docs/PERFORMANCE.md for the desktop's on the same scene.
  const bench = ['--scene', 'run', '--level', 'manor', '--seed', '1', '--frames', '600', '--stats',
    '--prefs', '/libsdl/webtest/bench.sqlite'];
  await page.goto(base + '?' + bench.map((a) => 'arg=' + encodeURIComponent(a)).join('&'));
  await page.waitForFunction(() => window.quillmereLog.some((l) => l.includes('logic median')), null, {timeout: 180000});
  const benchWallMs = await page.evaluate(() => performance.now() - window.quillmereFirstFrame);
  results.browserStats = (await page.evaluate(() => window.quillmereLog.find((l) => l.includes('logic median'))))
    .replace(/^.*\] /, '');
  // What the player sees: the time from one shown frame to the next, the
  // browser's drawing (WebGL, here on the CPU) included, which the game's
  // own figures do not hold.
  results.browserFrameIntervalMs = Math.round((benchWallMs / 599) * 100) / 100; // 600 frames
  console.log(`     ${results.browserStats}; ${results.browserFrameIntervalMs} ms from frame to frame`);

  check(consoleErrors.length === 0, `no error in the console${consoleErrors.length ? ': ' + consoleErrors.join(' | ') : ''}`);
} catch (error) {
  check(false, `the test ran through: ${error.stack || error}`);
} finally {
  await browser.close();
  server.close();
}

results.failures = failures;
fs.writeFileSync(path.join(path.dirname(resultsPath), 'console.txt'), consoleLines.join('\n') + '\n');
fs.writeFileSync(resultsPath, JSON.stringify(results, null, 2) + '\n');
console.log(JSON.stringify(results, null, 2));
process.exit(failures.length ? 1 : 0);
