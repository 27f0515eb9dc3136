// The node program and the native executable play the same sessions to byte-equal summaries: seeds,
// platforms and the recorded replays, each in a data folder of its own.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const native = process.env.SKANDOR_NATIVE;
const nodeProgram = process.env.SKANDOR_NODE_PROGRAM;
const replays = path.join(__dirname, '..', '..', 'tests', 'replay', 'runs');

function play(command, args) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'skandor-summary-'));
  const out = path.join(folder, 'summary.json');
  const env = { ...process.env, HOME: folder, XDG_DATA_HOME: path.join(folder, 'data'), XDG_CACHE_HOME: path.join(folder, 'cache') };
  execFileSync(command[0], [...command.slice(1), '--headless', ...args, '--summary', out], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  const text = fs.readFileSync(out, 'utf8');
  fs.rmSync(folder, { recursive: true, force: true });
  return text;
}

const sessions = [
  ['--seed', '7', '--autoplay', '--frames', '2400'],
  ['--seed', '42', '--autoplay', '--frames', '2400', '--platform', 'iphone'],
  ['--seed', '1234', '--autoplay', '--frames', '1200', '--platform', 'ipad'],
  ...fs.readdirSync(replays).filter((name) => name.endsWith('.replay')).map((name) => ['--replay', path.join(replays, name)]),
];

for (const args of sessions) {
  test(`node and native summaries are equal: ${args.map((a) => path.basename(a)).join(' ')}`, () => {
    const expected = play([native], args);
    const actual = play([process.execPath, '--no-experimental-fetch', nodeProgram], args);
    assert.ok(JSON.parse(expected).frames > 0, 'the native session played');
    assert.strictEqual(actual, expected);
  });
}
