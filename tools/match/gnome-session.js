#!/usr/bin/env node
// A game as GNOME Chess plays it against an xboard engine: "xboard",
// "random" and the level's words once, then for each move of the other side
// "force", the move and "go"; never "level", "time", "otim" or "post". The
// other side is a peer engine at a fixed time a move. The script times each
// of the engine's moves from "go" to its move line, with chess.js as the
// referee, and fails when a move takes longer than GNOME Chess waits or the
// engine's first moves spend more than its default clock.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { LineProcess } = require('./line-process');
const { Chess } = require('chess.js');

const HELP = `usage: node gnome-session.js ENGINE [options]
  --peer CMD        the other side (default /usr/games/fairymax)
  --peer-st N       the peer's seconds a move (default 1)
  --level WORDS     the level's words, ';' between commands (default "hard";
                    GNOME Chess's easy level is "easy;sd 1")
  --colour white|black  the engine's side (default black)
  --plies N         plies to play (default 100)
  --max-move S      longest move allowed, seconds (default 10)
  --first N         moves of the engine counted for --budget (default 40)
  --budget S        most seconds those moves may take (default 300)
`;

function parseArgs(argv) {
  const o = { engine: '', peer: '/usr/games/fairymax', peerSt: 1, level: 'hard', colour: 'black', plies: 100,
    maxMove: 10, first: 40, budget: 300 };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === '--peer') o.peer = argv[++i];
    else if (a === '--peer-st') o.peerSt = Number(argv[++i]);
    else if (a === '--level') o.level = argv[++i];
    else if (a === '--colour') o.colour = argv[++i];
    else if (a === '--plies') o.plies = Number(argv[++i]);
    else if (a === '--max-move') o.maxMove = Number(argv[++i]);
    else if (a === '--first') o.first = Number(argv[++i]);
    else if (a === '--budget') o.budget = Number(argv[++i]);
    else if (a === '-h' || a === '--help') { process.stdout.write(HELP); process.exit(0); }
    else if (!o.engine) o.engine = path.resolve(a);
    else { process.stderr.write(HELP); process.exit(2); }
  }
  if (!o.engine || !['white', 'black'].includes(o.colour)) { process.stderr.write(HELP); process.exit(2); }
  return o;
}


// A move line of either engine: "move e2e4", or the legacy "1. ... e7e5".
function moveOf(line) {
  const m = /^move\s+(\S+)/.exec(line) || /^\d+\.\s*\.\.\.\s*(\S+)/.exec(line);
  return m ? m[1] : null;
}

function play(board, text) {
  const m = /^([a-h][1-8])([a-h][1-8])([qrbn]?)$/.exec(text);
  if (!m) return null;
  try { return board.move({ from: m[1], to: m[2], promotion: m[3] || undefined }); } catch { return null; }
}

async function main() {
  const o = parseArgs(process.argv.slice(2));
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'gnome-session-'));
  const engine = new LineProcess(o.engine, [], dir);
  const [peerBin, ...peerArgs] = o.peer.split(/\s+/);
  const peer = new LineProcess(peerBin, peerArgs, dir);
  const board = new Chess();
  engine.send(['xboard', 'random', ...o.level.split(';').map((w) => w.trim())].join('\n') + '\n');
  peer.send(`xboard\nnew\nst ${o.peerSt}\neasy\nforce\n`);
  const times = [];
  let failure = '';
  let last = '';
  const waitMs = Math.max(o.maxMove * 3, 60) * 1000;
  for (let ply = 0; ply < o.plies && !board.isGameOver() && !failure; ++ply) {
    const engineMoves = (ply % 2 === 0) === (o.colour === 'white');
    if (engineMoves) {
      const sent = process.hrtime.bigint();
      engine.send(last ? `force\n${last}\ngo\n` : 'go\n');
      const got = await engine.waitFor((l) => moveOf(l) !== null || l === 'resign' || /^(1-0|0-1|1\/2)/.test(l), waitMs);
      if (!got) { failure = `no move from the engine within ${waitMs / 1000} s at ply ${ply}`; break; }
      if (got.line === 'resign' || !moveOf(got.line)) { console.log(`engine: ${got.line}`); break; }
      const seconds = Number(got.at - sent) / 1e9;
      times.push(seconds);
      last = moveOf(got.line);
      if (!play(board, last)) { failure = `illegal move from the engine: ${last}`; break; }
      peer.send(`${last}\n`);
      console.log(`ply ${ply} engine ${last} ${seconds.toFixed(2)} s`);
      if (seconds > o.maxMove) failure = `move ${times.length} took ${seconds.toFixed(2)} s`;
    } else {
      peer.send('go\n');
      const got = await peer.waitFor((l) => moveOf(l) !== null || l === 'resign', waitMs);
      if (!got || !moveOf(got.line)) { console.log('the peer gave up'); break; }
      peer.send('force\n');
      last = moveOf(got.line);
      if (!play(board, last)) { failure = `illegal move from the peer: ${last}`; break; }
      console.log(`ply ${ply} peer   ${last}`);
    }
  }
  engine.send('quit\n');
  peer.send('quit\n');
  const first = times.slice(0, o.first).reduce((s, t) => s + t, 0);
  const longest = times.reduce((m, t) => Math.max(m, t), 0);
  console.log(`plies ${board.history().length}, engine moves ${times.length}, longest ${longest.toFixed(2)} s, ` +
    `first ${Math.min(o.first, times.length)} moves ${first.toFixed(1)} s`);
  if (!failure && first > o.budget) failure = `the first ${o.first} moves took ${first.toFixed(1)} s`;
  fs.rmSync(dir, { recursive: true, force: true });
  if (failure) { console.log(`FAIL ${failure}`); process.exit(1); }
  console.log('PASS');
  process.exit(0);
}

main().catch((err) => { console.error(err); process.exit(1); });
