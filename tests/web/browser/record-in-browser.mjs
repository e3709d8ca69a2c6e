// A session recorded in the browser replays in the desktop build: the page opened with ?record
// (a fixed 1/60 s step) plays level 1 to its win by touch events alone, its recording is read
// from the page, and the native game plays that file headless to the same state.
// node --experimental-websocket record-in-browser.mjs SITE OUT GAME
import { mkdirSync, writeFileSync } from 'node:fs';
import { spawnSync } from 'node:child_process';
import { join } from 'node:path';
import { Browser, CHROMIUM } from './Browser.mjs';
import { serve } from '../../../frontends/web/tools/serve.mjs';

const SKIPPED = 77;
const [site, out, game] = process.argv.slice(2);
if (!CHROMIUM) {
  console.log('SKIPPED: no Chromium here (scripts/install-deps installs it): the browser tests did not run');
  process.exit(SKIPPED);
}
mkdirSync(out, { recursive: true });
const server = await serve(site, 0);
const browser = await Browser.launch();
let failed = false;
const check = (ok, what) => {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`);
  if (!ok) failed = true;
};
const probe = async (target = '') =>
  JSON.parse(await browser.evaluate(`Module.ccall('crossroads_probe', 'string', ['string'], [${JSON.stringify(target)}])`));

try {
  await browser.navigate(`http://127.0.0.1:${server.address().port}/?record`);
  await browser.waitFor('window.CrossroadsPage && (CrossroadsPage.error || (CrossroadsPage.ready && CrossroadsPage.frames > 2))', 60, 'the first frame');
  check(!(await browser.evaluate('CrossroadsPage.error')), 'the game started');
  const end = Date.now() + 120 * 1000;
  for (;;) {
    const p = await probe('GameWinView.winState');
    if (p.at) break;
    if (Date.now() > end) throw new Error('no win screen after 120 s of play');
    if (p.right) {
      const scale = await browser.evaluate('CrossroadsPage.cssScale()');
      await browser.touch(p.right[0] / scale, p.right[1] / scale);
      await new Promise((r) => setTimeout(r, 300));
    } else {
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  const text = await browser.evaluate('CrossroadsPage.recording()');
  const file = join(out, 'browser-session.scn');
  writeFileSync(file, text);
  check(/^press 0\.\d+ 0\.\d+$/m.test(text), 'the touches are in the recording');
  check(/^expect level 2$/m.test(text) && /^expect pref-int maxCompletedLevel 1$/m.test(text) && /^expect coins 50$/m.test(text),
        'it ends with the state of the win');
  const replay = spawnSync(game, ['--scenario', file], { encoding: 'utf8' });
  if (replay.status !== 0) console.log(replay.stdout.split('\n').slice(-12).join('\n'));
  check(replay.status === 0, `the desktop game replays ${file} to the same state`);
} catch (e) {
  check(false, e.message);
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
