// The game's page in a real chromium: it loads and draws the title, taps and keys play a run that
// scores, the records and the sound switch survive a reload, and a phone's touches play too.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { openBrowser, summary, waitForSummary, framePoint } = require('./browser.js');

const START = [0.27, 0.7]; // the title's buttons, as fractions of the frame from its top left
const SOUND = [0.083, 0.156];
const JUMP = [0.7, 0.82]; // the run's jump button

async function tap(page, [fx, fy]) {
  const { x, y } = await framePoint(page, fx, fy);
  await page.mouse.click(x, y);
}

async function titleShown(page) {
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.summary && Module.summary(), null,
    { timeout: 30000 });
  return waitForSummary(page, (s) => s.scene === 'title' && s.frames > 30, 'the title');
}

// Mean difference of the page's frame from the native game's own title picture, per channel 0..255,
// both brought to the size the canvas is shown at.
async function differenceFromNative(page) {
  const native = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'skandor-title-')), 'title.png');
  const frames = (await summary(page)).frames;
  execFileSync(process.env.SKANDOR_NATIVE, ['--headless', '--seed', '7', '--frames', String(frames + 1),
    '--screenshot', `${frames}:${native}`], { stdio: 'ignore', env: { ...process.env, XDG_DATA_HOME: path.dirname(native) } });
  const shown = (await page.locator('#canvas').screenshot()).toString('base64');
  const expected = fs.readFileSync(native).toString('base64');
  return page.evaluate(async ([a, b]) => {
    const load = (data) => new Promise((resolve, reject) => {
      const image = new Image();
      image.onload = () => resolve(image);
      image.onerror = reject;
      image.src = 'data:image/png;base64,' + data;
    });
    const [one, two] = await Promise.all([load(a), load(b)]);
    const pixels = (image) => {
      const c = document.createElement('canvas');
      c.width = one.width;
      c.height = one.height;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0, c.width, c.height);
      return g.getImageData(0, 0, c.width, c.height).data;
    };
    const p = pixels(one);
    const q = pixels(two);
    let sum = 0;
    for (let i = 0; i < p.length; i += 4) sum += Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]);
    return sum / (p.length / 4 * 3);
  }, [shown, expected]);
}

test('the page loads and draws the title the native game draws', async () => {
  const browser = await openBrowser();
  try {
    await browser.page.goto(browser.url('?seed=7'));
    await titleShown(browser.page);
    const difference = await differenceFromNative(browser.page);
    assert.ok(difference < 8, `the title differs from the native one by ${difference.toFixed(2)} per channel`);
    assert.ok(await browser.page.locator('#status').isHidden(), 'no message covers the game');
    assert.ok(!browser.logs.some((line) => line.startsWith('page error')), browser.logs.join('\n'));
  } finally {
    await browser.close();
  }
});

test('taps start a run, a jump scores, and the records and sound switch survive a reload', async () => {
  const browser = await openBrowser();
  const { page } = browser;
  try {
    await page.goto(browser.url('?seed=7'));
    const first = await titleShown(page);
    assert.ok(first.sounds.length > 0, 'the title plays its music with the sound on');
    await tap(page, SOUND); // sound off
    await tap(page, START);
    await waitForSummary(page, (s) => s.scene === 'game', 'the run screen after start');
    await page.waitForTimeout(1200); // the fade in
    await tap(page, JUMP); // the first touch to come up begins the run
    const played = await (async () => {
      for (let i = 0; i < 60; ++i) {
        await tap(page, JUMP);
        await page.waitForTimeout(250);
        const s = await summary(page);
        if (s.score > 0) return s;
      }
      return summary(page);
    })();
    assert.ok(played.score > 0, `jumping scored nothing: ${played.score}`);

    // Climbing on, the fighter meets an enemy or the spikes sooner or later; the record is written then.
    let ended = played;
    for (let i = 0; i < 400 && ended.best_normal[0] === 0; ++i) {
      await tap(page, JUMP);
      await page.waitForTimeout(150);
      ended = await summary(page);
    }
    ended = await waitForSummary(page, (s) => s.best_normal[0] > 0, 'a best score');
    const best = ended.best_normal[0];
    await page.waitForFunction(() => Module.settingsWriteBacks > 0);
    await page.waitForTimeout(500); // the last write-back
    await page.reload();
    const again = await titleShown(page);
    assert.strictEqual(again.best_normal[0], best, 'the best score after a reload');
    const stored = await page.evaluate(() => FS.readFile('/data/skandor/settings.xml', { encoding: 'utf8' }));
    assert.match(stored, /key="sound_state" type="bool">true</, 'the sound switch is stored off');
    assert.deepStrictEqual(again.sounds, [], 'with the sound off the title is silent after the reload');
  } finally {
    await browser.close();
  }
});

test('the desktop keys play the run', async () => {
  const browser = await openBrowser();
  const { page } = browser;
  try {
    await page.goto(browser.url('?seed=7'));
    await titleShown(page);
    await tap(page, START);
    await waitForSummary(page, (s) => s.scene === 'game', 'the run screen after start');
    await page.waitForTimeout(1200);
    let s = await summary(page);
    for (let i = 0; i < 60 && s.score === 0; ++i) {
      await page.keyboard.press('ArrowUp');
      await page.waitForTimeout(250);
      s = await summary(page);
    }
    assert.ok(s.score > 0, 'the jump key scored nothing');
  } finally {
    await browser.close();
  }
});

test('on a phone-sized page, touches play', async () => {
  const browser = await openBrowser({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const { page } = browser;
  const touch = async ([fx, fy]) => {
    const { x, y } = await framePoint(page, fx, fy);
    await page.touchscreen.tap(x, y);
  };
  try {
    await page.goto(browser.url('?seed=7'));
    await titleShown(page);
    const box = await page.locator('#canvas').boundingBox();
    assert.ok(Math.abs(box.width / box.height - 2 / 3) < 0.02, `the frame keeps its aspect: ${box.width}x${box.height}`);
    assert.ok(box.width <= 390 + 1 && box.height <= 844 + 1, 'the frame fits the phone');
    await touch(START);
    await waitForSummary(page, (s) => s.scene === 'game', 'the run screen after a touch on start');
    await page.waitForTimeout(1200);
    let s = await summary(page);
    for (let i = 0; i < 60 && s.score === 0; ++i) {
      await touch(JUMP);
      await page.waitForTimeout(250);
      s = await summary(page);
    }
    assert.ok(s.score > 0, 'touches on jump scored nothing');
  } finally {
    await browser.close();
  }
});
