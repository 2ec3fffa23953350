#!/usr/bin/env node
// Passes an engine's output on MS milliseconds late, as a slow interface, a
// relay or a loaded machine does: the interface's clock then charges every
// reply MS more than the engine measured itself. Input goes to the engine
// at once. Started by the interface in place of the engine, in the engine's
// folder; it ends when the engine does, with its status, once the last
// output is passed on. SIGINT is ignored, as the engine ignores it.
// usage: delay-relay.js MS PROGRAM [ARG...]
'use strict';

const { spawn } = require('child_process');

const [ms, program, ...args] = process.argv.slice(2);
if (!/^[0-9]+$/.test(ms || '') || !program) {
  process.stderr.write('usage: delay-relay.js MS PROGRAM [ARG...]\n');
  process.exit(2);
}
const delay = Number(ms);

const engine = spawn(program, args, { stdio: ['pipe', 'pipe', 'inherit'] });
engine.on('error', (e) => {
  process.stderr.write(`delay-relay.js: ${program}: ${e.message}\n`);
  process.exit(1);
});

// Timers of the same delay fire in the order they were set, so the output
// keeps its order.
let held = 0;
let ended = null;
function finish() {
  if (ended !== null && held === 0) process.exit(ended);
}
engine.stdout.on('data', (chunk) => {
  ++held;
  setTimeout(() => {
    process.stdout.write(chunk, () => {
      --held;
      finish();
    });
  }, delay);
});
engine.on('close', (code, signal) => {
  ended = code === null ? 128 + (require('os').constants.signals[signal] || 0) : code;
  finish();
});

process.stdin.pipe(engine.stdin);
// An engine that has ended reads no more.
engine.stdin.on('error', () => {});
process.on('SIGINT', () => {});
process.on('SIGTERM', () => engine.kill('SIGTERM'));
