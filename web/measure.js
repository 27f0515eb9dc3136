// The page's figures (docs/performance.md): the sizes of what a player downloads, the time from asking
// for the page to its first drawn title frame, and the frames per second it runs at, in Debian's
// chromium (headless, software WebGL) on this machine: `scripts/web --measure`.
'use strict';
const fs = require('fs');
const path = require('path');
const { openBrowser, summary, webDir } = require('./tests/browser.js');

const size = (name) => fs.statSync(path.join(webDir, name)).size;
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

async function loadOnce() {
  const browser = await openBrowser();
  try {
    const { page } = browser;
    const asked = Date.now();
    await page.goto(browser.url('?seed=7'));
    let first;
    for (;;) {
      const s = await summary(page).catch(() => null);
      if (s && s.scene === 'title' && s.frames >= 1) {
        first = Date.now() - asked;
        break;
      }
      await page.waitForTimeout(5);
    }
    await page.waitForTimeout(1000);
    const before = { frames: (await summary(page)).frames, at: Date.now() };
    await page.waitForTimeout(5000);
    const after = { frames: (await summary(page)).frames, at: Date.now() };
    return { first, fps: (after.frames - before.frames) / ((after.at - before.at) / 1000) };
  } finally {
    await browser.close();
  }
}

(async () => {
  console.log(`wasm: ${mb(size('skandor.wasm'))}, js: ${mb(size('skandor.js'))}, packed resources: ${mb(size('skandor.data'))}`);
  const runs = [];
  for (let i = 0; i < 5; ++i) runs.push(await loadOnce());
  const firsts = runs.map((r) => r.first).sort((a, b) => a - b);
  const fps = runs.map((r) => r.fps).sort((a, b) => a - b);
  console.log(`page asked to first drawn title frame: median ${firsts[2]} ms (${firsts[0]}..${firsts[4]} ms over 5 loads)`);
  console.log(`frames per second on the title: median ${fps[2].toFixed(1)} (${fps[0].toFixed(1)}..${fps[4].toFixed(1)})`);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
