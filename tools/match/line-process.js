// A child process spoken to a line at a time: commands written to its
// standard input, each output line handed with its arrival time to the first
// waiter that accepts it.
'use strict';

const { spawn } = require('child_process');

class LineProcess {
  constructor(bin, args, dir) {
    this.proc = spawn(bin, args, { cwd: dir, stdio: ['pipe', 'pipe', 'inherit'] });
    this.buf = '';
    this.waiters = [];
    this.proc.stdout.on('data', (d) => {
      this.buf += d.toString();
      let nl;
      while ((nl = this.buf.indexOf('\n')) >= 0) {
        const line = this.buf.slice(0, nl).replace(/\r$/, '');
        this.buf = this.buf.slice(nl + 1);
        const at = process.hrtime.bigint();
        for (const w of this.waiters.splice(0)) w(line, at);
      }
    });
  }
  send(text) { this.proc.stdin.write(text); }
  // The next line that pred accepts, with its arrival time, or null on timeout.
  waitFor(pred, ms) {
    return new Promise((resolve) => {
      const timer = setTimeout(() => { this.waiters = this.waiters.filter((w) => w !== look); resolve(null); }, ms);
      const look = (line, at) => {
        if (pred(line)) { clearTimeout(timer); resolve({ line, at }); } else this.waiters.push(look);
      };
      this.waiters.push(look);
    });
  }
}

module.exports = { LineProcess };
