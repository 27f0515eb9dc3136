// What the page's tests share: the built page served on 127.0.0.1, and Debian's chromium (found on
// PATH, or SKANDOR_CHROMIUM) started headless with a fresh profile and no way out to the network.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const { startServer } = require('../serve.js');

const webDir = process.env.SKANDOR_WEB_DIR || path.join(__dirname, '..', '..', 'build', 'web');

function findChromium() {
  if (process.env.SKANDOR_CHROMIUM) return process.env.SKANDOR_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const file = path.join(dir, 'chromium');
    try {
      fs.accessSync(file, fs.constants.X_OK);
      return file;
    } catch {}
  }
  throw new Error('no chromium on PATH (or set SKANDOR_CHROMIUM)');
}

// A browser with a profile of its own, removed by close(). Touch and a phone's viewport on request.
async function openBrowser(contextOptions = {}) {
  const server = await startServer(webDir);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skandor-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox'); // chromium refuses to start as root otherwise
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), headless: true, args, viewport: { width: 640, height: 960 }, ...contextOptions,
  });
  const origin = `http://127.0.0.1:${server.address().port}`;
  await context.route('**/*', (route) => (route.request().url().startsWith(origin) ? route.continue() : route.abort()));
  const page = context.pages()[0] || (await context.newPage());
  const logs = [];
  page.on('console', (message) => logs.push(message.text()));
  page.on('pageerror', (error) => logs.push(`page error: ${error.message}`));
  return {
    page,
    logs,
    url: (query = '') => `${origin}/skandor.html${query}`,
    async close() {
      await context.close();
      server.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The running game's summary, as --summary writes it.
function summary(page) {
  return page.evaluate(() => Module.summary && Module.summary());
}

// Waits until the summary satisfies the check; returns it.
async function waitForSummary(page, check, what, timeout = 20000) {
  const end = Date.now() + timeout;
  let last = null;
  while (Date.now() < end) {
    last = await summary(page).catch(() => null);
    if (last && check(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`${what}: not within ${timeout} ms; last summary: ${JSON.stringify(last && {
    scene: last.scene, score: last.score, frames: last.frames, best_normal: last.best_normal })}`);
}

// A point of the game's frame, given as fractions of its width and height from the top left, in page
// pixels of the scaled canvas.
async function framePoint(page, fx, fy) {
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + box.width * fx, y: box.y + box.height * fy };
}

module.exports = { openBrowser, summary, waitForSummary, framePoint, webDir };
