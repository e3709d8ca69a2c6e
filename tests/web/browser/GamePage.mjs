// The game's page as the browser tests play it: the engine's probe (where a target is on the
// canvas, the level, the coins, where the right option is) and touches at canvas points.
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The probe as a page expression, for Browser.waitFor.
export const probeExpression = (target = '') =>
  `JSON.parse(Module.ccall('crossroads_probe', 'string', ['string'], [${JSON.stringify(target)}]))`;

export class GamePage {
  constructor(browser) {
    this.browser = browser;
  }

  async probe(target = '') {
    return this.browser.evaluate(probeExpression(target));
  }

  // Until the page has drawn a few frames, or shows why it stopped.
  async firstFrame(what = 'the first frame') {
    await this.browser.waitFor('window.CrossroadsPage && (CrossroadsPage.error || (CrossroadsPage.ready && CrossroadsPage.frames > 2))', 60, what);
  }

  // Canvas pixels as page (CSS) pixels.
  async tapCanvas([x, y]) {
    const scale = await this.browser.evaluate('CrossroadsPage.cssScale()');
    await this.browser.touch(x / scale, y / scale);
  }

  async tapTarget(target, seconds = 10) {
    const end = Date.now() + seconds * 1000;
    let p;
    while (Date.now() < end) {
      p = await this.probe(target);
      if (p.at) return this.tapCanvas(p.at);
      await sleep(100);
    }
    throw new Error(`${target} is not on screen: ${p.problem || 'inactive'}`);
  }

  // Taps the right option of every panel until the win screen shows; whether a panel was answered.
  async playToWin(seconds = 120) {
    let answered = false;
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const p = await this.probe('GameWinView.winState');
      if (p.at) return answered;
      if (Date.now() > end) throw new Error(`no win screen after ${seconds} s of play`);
      if (p.right) {
        answered = true;
        // Asked again just before the touch: the panel may have moved on since.
        await this.tapCanvas((await this.probe()).right || p.right);
        await sleep(300);
      } else {
        await sleep(100);
      }
    }
  }

  // How many colours a sparse sample of the canvas holds: a drawn scene has many, a blank one few.
  async sampledColours() {
    return this.browser.evaluate(`(() => {
    const c = document.getElementById('game'), d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const seen = new Set(); for (let i = 0; i < d.length; i += 4 * 97) seen.add(d[i] << 16 | d[i + 1] << 8 | d[i + 2]);
    return seen.size; })()`);
  }
}
