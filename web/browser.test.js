// The browser build played by touch in headless chromium: the page is loaded from
// 127.0.0.1, a finger taps PLAY, holds to raise the scope, drags to aim and lifts to
// fire, shot after shot until level 1 is won; then the page is reloaded and the stored
// level must still be there (it lives on IndexedDB).
//
// The game's coach (index.html?coach) says where a finger should go each frame; the test
// puts a real finger there through the browser's touch input, so every press the game
// sees comes through the page's touch events, as on a phone.
//
// Settings (environment): LONGSHOT_DIST (the built page, default build-web/dist),
// CHROMIUM (the browser, default chromium on PATH), WEB_TEST_VIEW ("WIDTHxHEIGHT@RATIO"
// in CSS pixels, default 640x360@1), WEB_TEST_SHOTS (a folder for the screenshots of the
// menu, the raised scope and the win screen; default build-web/test-shots).
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve.js');
const { decodePng, darkShare } = require('./png.js');

const root = path.join(__dirname, '..');
const dist = process.env.LONGSHOT_DIST || path.join(root, 'build-web', 'dist');
const shots = process.env.WEB_TEST_SHOTS || path.join(root, 'build-web', 'test-shots');
const [, cssWidth, cssHeight, ratio] = /^(\d+)x(\d+)@([\d.]+)$/.exec(process.env.WEB_TEST_VIEW || '640x360@1')
  .map(Number);
// Real seconds the whole level may take under a software GL before the test gives up.
const kLevelSeconds = Number(process.env.WEB_TEST_SECONDS || 420);
const Phase = { MAIN_MENU: 0, IN_GAME: 1, WIN: 2, LOSE: 3 };

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (_) { /* next */ }
  }
  return null;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function launch(profile) {
  const args = [
    '--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding', '--autoplay-policy=no-user-gesture-required',
  ];
  // Chromium will not start as root without this; other users keep its sandbox.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), headless: 'new', args, userDataDir: profile });
}

async function openGame(browser, query, log) {
  const page = await browser.newPage();
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push('page error: ' + error.message));
  await page.setViewport({ width: cssWidth, height: cssHeight, deviceScaleFactor: ratio, hasTouch: true,
                           isMobile: true, isLandscape: true });
  await page.goto(`${query}`);
  return page;
}

async function stateOf(page) {
  return page.evaluate(() => window.longshot.state());
}

async function waitFor(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  let state = null;
  while (Date.now() < end) {
    state = await stateOf(page);
    if (state && test(state)) return state;
    await sleep(100);
  }
  throw new Error(`waited ${seconds} s for ${what}; the page's last state: ${JSON.stringify(state)}`);
}

async function screenshot(page, name) {
  fs.mkdirSync(shots, { recursive: true });
  const file = path.join(shots, `${name}-${cssWidth * ratio}x${cssHeight * ratio}.png`);
  await page.screenshot({ path: file });
  return decodePng(fs.readFileSync(file));
}

// Follows the coach with a real finger, frame by frame (the page holds each frame until
// the finger has moved), until the level is won, lost, or time runs out. Returns what was
// seen on the way.
async function playByTouch(page) {
  // Touches go in through the browser's input pipeline at fractional CSS pixels, as a
  // phone's screen reports them.
  const cdp = await page.createCDPSession();
  const touch = (type, point) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [{ x: point.x, y: point.y, id: 1 }] : [] });
  const seen = { menu: null, menuImage: null, playTapped: false, scopeImage: null, releases: 0 };
  let finger = null;  // where the finger is, in CSS pixels, while it is down
  const end = Date.now() + kLevelSeconds * 1000;
  let state = null;
  while (Date.now() < end) {
    const held = await page.evaluate(() => (window.longshot.holding() ? window.longshot.state() : null));
    if (!held) { await sleep(5); continue; }
    state = held;
    if (state.coach.failure) throw new Error('the coach gave up: ' + state.coach.failure);
    if (state.phase === Phase.LOSE) throw new Error('the level was lost: ' + JSON.stringify(state));
    if (state.phase === Phase.WIN && state.storedLevel >= 2) break;
    const scale = cssWidth / state.screen[0];
    const target = { x: state.coach.x * scale, y: state.coach.y * scale };
    if (state.coach.down && !finger) {
      if (state.phase === Phase.MAIN_MENU && !seen.menuImage) {
        seen.menu = state;
        seen.menuImage = await screenshot(page, 'menu');
      }
      await touch('touchStart', target);
      finger = target;
    } else if (state.coach.down && (finger.x !== target.x || finger.y !== target.y)) {
      await touch('touchMove', target);
      finger = target;
    } else if (!state.coach.down && finger) {
      // The moment before the finger lifts: the scope is up and settled on the target.
      if (state.phase === Phase.IN_GAME && state.player && state.player.scopeRaised && !seen.scopeImage)
        seen.scopeImage = await screenshot(page, 'scope');
      await touch('touchEnd');
      finger = null;
      if (state.phase === Phase.IN_GAME) seen.releases++;
    }
    if (state.phase !== Phase.MAIN_MENU && seen.menuImage) seen.playTapped = true;
    await page.evaluate(() => window.longshot.nextFrame());
  }
  if (finger) await touch('touchEnd');
  seen.lastState = state;
  return seen;
}

test('level 1 is won by touch in a browser, and the stored level survives a reload', async (t) => {
  if (!fs.existsSync(path.join(dist, 'index.html'))) {
    t.skip(`no browser build in ${dist} (make web)`);
    return;
  }
  if (!findChromium()) {
    t.skip('no chromium on PATH (scripts/install-web-deps.sh installs it)');
    return;
  }
  const server = await serve(dist, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'longshot-chromium-'));
  const browser = await launch(profile);
  const log = [];
  try {
    const page = await openGame(browser, url + '?coach', log);
    const seen = await playByTouch(page);
    const last = seen.lastState;
    assert.ok(seen.menu, 'the main menu of level 1 came up: ' + JSON.stringify(last));
    assert.equal(seen.menu.scene, 'Level1');
    assert.equal(seen.menu.storedLevel, 1, 'a fresh profile starts at level 1');
    assert.deepEqual(seen.menu.screen, [cssWidth * ratio, cssHeight * ratio], 'the canvas draws at the device pixel ratio');
    const menuImage = seen.menuImage;
    assert.ok(darkShare(menuImage) < 0.2, 'the menu shows the game, not a black page');
    assert.ok(seen.playTapped, 'a tap on PLAY started the level');
    assert.ok(seen.scopeImage, 'holding a finger down raised the scope');
    // The scope's mask blacks out the screen around the lens.
    assert.ok(darkShare(seen.scopeImage) > darkShare(menuImage) + 0.1, 'the screenshot shows the scope raised');
    assert.ok(last.shots >= 1 && seen.releases >= 1, `lifting the finger fired (shots ${last.shots})`);
    assert.ok(last.player && last.player.kills >= 1, 'a shot hit its target');
    assert.equal(last.phase, Phase.WIN, 'the level was won: ' + JSON.stringify(last));
    assert.equal(last.storedLevel, 2, 'the win raised the stored level');
    const winImage = await screenshot(page, 'win');
    assert.ok(darkShare(winImage) < 0.5, 'the win screen is drawn over the level');

    // Everything written reaches IndexedDB before the page goes.
    const saved = Date.now() + 10000;
    while (await page.evaluate(() => window.longshot.storePending()) && Date.now() < saved) await sleep(50);
    assert.equal(await page.evaluate(() => window.longshot.storePending()), false, 'the store was saved');
    await page.close();

    const again = await openGame(browser, url, log);
    const after = await waitFor(again, 'the main menu after the reload',
                                (s) => s.scene !== 'Loading' && s.phase === Phase.MAIN_MENU && s.frame > 5, 120);
    assert.equal(after.storedLevel, 2, 'the stored level survived the reload');
    assert.ok(!log.some((line) => /page error|Aborted|cannot save/.test(line)),
              'no page errors:\n' + log.filter((line) => /error|Aborted/i.test(line)).join('\n'));
  } catch (error) {
    console.error('page console (last lines):\n' + log.slice(-25).join('\n'));
    throw error;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
