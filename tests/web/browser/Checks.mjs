// The browser tests' report: a line a check, and the run's exit status (77: skipped).
export const SKIPPED = 77;

export function skip(why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIPPED);
}

export class Checks {
  constructor() {
    this.failed = false;
  }

  check(ok, what) {
    console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`);
    if (!ok) this.failed = true;
  }

  exit() {
    process.exit(this.failed ? 1 : 0);
  }
}
