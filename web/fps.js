// Frames per second of the same scene (level 1 behind its main menu, 1280x720) in the
// browser build under chromium's software GL (SwiftShader) and in the desktop build under
// Xvfb's software GL (Mesa), one after the other in one run: `make web-fps`.
// The desktop figure is the extra time that 300 more frames take, so loading is left out.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve.js');

const root = path.join(__dirname, '..');
const dist = process.env.LONGSHOT_DIST || path.join(root, 'build-web', 'dist');
const desktop = process.env.SNIPER || path.join(root, 'build', 'bin', 'sniper');
const [width, height] = [1280, 720];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function browserFps() {
  const server = await serve(dist, 0);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'longshot-fps-'));
  const args = ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const executablePath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
  const browser = await puppeteer.launch({ executablePath, headless: 'new', args, userDataDir: profile });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true, isMobile: true, isLandscape: true });
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    const state = () => page.evaluate(() => window.longshot.state());
    for (let s = await state(); !(s && s.scene === 'Level1' && s.frame > 30); s = await state()) await sleep(200);
    const first = await state();
    const start = Date.now();
    await sleep(10000);
    const last = await state();
    return (last.frame - first.frame) / ((Date.now() - start) / 1000);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

function desktopSeconds(frames) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'longshot-fps-data-'));
  const start = process.hrtime.bigint();
  execFileSync('xvfb-run', ['-a', '-s', `-screen 0 ${width}x${height}x24`, desktop, '--window', `${width}x${height}`,
                            '--frames', String(frames), '--data-dir', data], { stdio: 'ignore' });
  fs.rmSync(data, { recursive: true, force: true });
  return Number(process.hrtime.bigint() - start) / 1e9;
}

(async () => {
  const browser = await browserFps();
  const desktopFps = 300 / (desktopSeconds(360) - desktopSeconds(60));
  const size = fs.readdirSync(dist).reduce((sum, f) => sum + fs.statSync(path.join(dist, f)).size, 0);
  console.log(`scene: level 1 behind its main menu, ${width}x${height}, on ${os.cpus().length} cores`);
  console.log(`browser (chromium, SwiftShader WebGL2): ${browser.toFixed(1)} frames/s`);
  console.log(`desktop (SDL window, Mesa under Xvfb):  ${desktopFps.toFixed(1)} frames/s`);
  console.log(`dist/: ${(size / 1048576).toFixed(2)} MiB`);
})().catch((error) => {
  console.error('web-fps: ' + error.message);
  process.exit(1);
});
