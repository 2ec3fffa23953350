#!/usr/bin/env node
// How far the engine's moves run past their allotment. The engine plays
// both sides through repeated "go", in a fresh folder with its log on; the
// script keeps both clocks as an interface would (time spent off, increment
// on, refill at the end of a control), sends "time" and "otim" before each
// move, and compares the allotment the engine logged with the time the
// engine logged as used and with the time its move took to arrive.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { LineProcess } = require('./line-process');

const HELP = `usage: node overrun.js ENGINE [options]
  --level "M B I"   control as xboard's level command (default "0 0:10 0.2")
  --st N            fixed N seconds per move instead of a level
  --moves N         engine moves to measure (default 200)
  --plies N         plies per game before a new one (default 60)
  --quiet           summary only
  --keep-log FILE   copy the engine's log there at the end
  --tmp DIR         where the engine's folder is made (default the system's)
`;

function parseArgs(argv) {
  const o = { engine: '', level: '0 0:10 0.2', st: 0, moves: 200, plies: 60, quiet: false, keepLog: '', tmp: os.tmpdir() };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === '--level') o.level = argv[++i];
    else if (a === '--st') o.st = Number(argv[++i]);
    else if (a === '--moves') o.moves = Number(argv[++i]);
    else if (a === '--plies') o.plies = Number(argv[++i]);
    else if (a === '--quiet') o.quiet = true;
    else if (a === '--keep-log') o.keepLog = path.resolve(argv[++i]);
    else if (a === '--tmp') o.tmp = path.resolve(argv[++i]);
    else if (a === '-h' || a === '--help') { process.stdout.write(HELP); process.exit(0); }
    else if (!o.engine) o.engine = path.resolve(a);
    else { process.stderr.write(HELP); process.exit(2); }
  }
  if (!o.engine) { process.stderr.write(HELP); process.exit(2); }
  return o;
}

// "M B I": moves per control, base as minutes[:seconds], increment in seconds.
function parseLevel(text) {
  const [m, b, i] = text.trim().split(/\s+/);
  const [min, sec] = b.split(':');
  return { moves: Number(m), baseMs: (Number(min) * 60 + Number(sec || 0)) * 1000, incMs: Number(i) * 1000 };
}


// The allotment and used time of the last search in the log's new part.
function lastSearch(logText) {
  const used = [...logText.matchAll(/>>>>>>> Used time: (-?\d+)/g)];
  const allot = [...logText.matchAll(/>>>>>>> Time for analyze: (\d+)\n/g)];
  if (!used.length || !allot.length) return null;
  return { allotment: Number(allot[allot.length - 1][1]), used: Number(used[used.length - 1][1]) };
}

async function main() {
  const o = parseArgs(process.argv.slice(2));
  const dir = fs.mkdtempSync(path.join(o.tmp, 'overrun-'));
  fs.writeFileSync(path.join(dir, 'vellora.ini'), 'add_info_in_log: on\nresign: off\n');
  const logFile = path.join(dir, 'vellora.log');
  const e = new LineProcess(o.engine, [], dir);
  e.send('xboard\nprotover 2\n');
  await e.waitFor((l) => l === 'feature done=1', 10000);

  const lv = o.st ? null : parseLevel(o.level);
  const rows = [];
  let logPos = 0;
  while (rows.length < o.moves) {
    // A new game: both clocks full.
    e.send(o.st ? `new\nst ${o.st}\n` : `new\nlevel ${o.level}\n`);
    const clock = [lv ? lv.baseMs : 0, lv ? lv.baseMs : 0];
    const made = [0, 0];
    for (let p = 0; p < o.plies && rows.length < o.moves; ++p) {
      const me = p % 2;
      const mine = o.st ? o.st * 1000 : clock[me];
      const theirs = o.st ? o.st * 1000 : clock[me ^ 1];
      const sent = process.hrtime.bigint();
      e.send(`time ${Math.floor(mine / 10)}\notim ${Math.floor(theirs / 10)}\ngo\n`);
      // No reply well past the clock: the game is over (mate or stalemate).
      const got = await e.waitFor((l) => /^move /.test(l) || l === 'resign', mine + 3000);
      if (!got || got.line === 'resign') break;
      const tookMs = Number(got.at - sent) / 1e6;
      // The log is written before the line reaches us only in part: wait for it.
      let s = null;
      for (let tries = 0; tries < 200 && !s; ++tries) {
        const text = fs.existsSync(logFile) ? fs.readFileSync(logFile, 'utf8') : '';
        s = lastSearch(text.slice(logPos));
        if (s) logPos = text.length;
        else await new Promise((r) => setTimeout(r, 5));
      }
      if (!s && !fs.existsSync(logFile)) throw new Error(`no log in ${dir}`);
      if (!s) break;  // a book move: no search
      const row = { ply: p, clock: mine, allotment: s.allotment, used: s.used, arrived: tookMs };
      rows.push(row);
      if (!o.quiet) {
        console.log(`ply ${p} clock ${mine} allot ${s.allotment} used ${s.used} arrived ${tookMs.toFixed(1)}`);
      }
      if (lv) {
        clock[me] -= tookMs;
        clock[me] += lv.incMs;
        if (lv.moves > 0 && ++made[me] % lv.moves === 0) clock[me] += lv.baseMs;
        if (clock[me] < 0) console.log(`flag fell for side ${me} at ply ${p}`);
      }
    }
  }
  e.send('quit\n');

  const worst = (f) => rows.reduce((m, r) => Math.max(m, f(r)), -Infinity);
  const least = (f) => rows.reduce((m, r) => Math.min(m, f(r)), Infinity);
  console.log(`moves measured: ${rows.length}`);
  console.log(`largest used - allotment: ${worst((r) => r.used - r.allotment)} ms`);
  console.log(`largest arrival - allotment: ${worst((r) => r.arrived - r.allotment).toFixed(1)} ms`);
  if (o.st) {
    console.log(`least time left at arrival: ${least((r) => o.st * 1000 - r.arrived).toFixed(1)} ms`);
    console.log(`least share of the time used: ${(least((r) => r.arrived) / (o.st * 1000)).toFixed(3)}`);
  } else {
    console.log(`least clock before a move: ${least((r) => r.clock).toFixed(0)} ms`);
  }
  const over = rows.map((r) => r.arrived - r.allotment).sort((a, b) => a - b);
  const at = (q) => over[Math.min(over.length - 1, Math.floor(q * over.length))].toFixed(1);
  console.log(`arrival - allotment, median ${at(0.5)}, 99th percentile ${at(0.99)} ms`);
  await new Promise((r) => e.proc.on('exit', r));
  if (o.keepLog) fs.copyFileSync(logFile, o.keepLog);
  fs.rmSync(dir, { recursive: true, force: true });
}

main().catch((err) => { console.error(err); process.exit(1); });
