// The page's half of the game: replays the engine's draw list on the canvas, turns pointer and
// touch events into the engine's presses, plays sounds through Web Audio, and keeps the player's
// data folder in IndexedDB. The module calls CrossroadsPage.*; the page calls the module's exports.
'use strict';

(function () {
  const canvas = document.getElementById('game');
  const ctx = canvas.getContext('2d');
  const scratch = document.createElement('canvas');
  const scratchCtx = scratch.getContext('2d');
  const images = new Map();   // file -> ImageBitmap, null while loading, false when it failed
  const fonts = new Map();    // font file -> family name, once loaded
  const DEFAULT_FONT = '/content/Fonts/DejaVuSans.ttf';
  // The item's numbers, in the order WebCanvas.cpp writes them.
  const ITEM = {};
  ['kind', 'imageType', 'fillMethod', 'fillAmount', 'fillOrigin', 'clockwise',
   'x0', 'y0', 'x1', 'y1', 'x2', 'y2', 'x3', 'y3', 'u0', 'v0', 'u1', 'v1', 'r', 'g', 'b', 'a',
   'texW', 'texH', 'rectX', 'rectY', 'rectW', 'rectH', 'borderL', 'borderB', 'borderR', 'borderT',
   'fontSize', 'alignment', 'clipped', 'clipX0', 'clipY0', 'clipX1', 'clipY1', 'borderScale']
    .forEach((name, i) => { ITEM[name] = i; });

  const page = {
    frames: 0,        // frames drawn since the page loaded
    stored: 0,        // copies of the data folder to IndexedDB that have finished
    storing: false,
    storeAgain: false,
    ready: false,     // the game runs and has drawn its first frame
    error: null,
  };
  window.CrossroadsPage = page;

  function resize() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * dpr));
    const h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
  }
  page.canvasWidth = () => { resize(); return canvas.width; };
  page.canvasHeight = () => canvas.height;
  // Canvas pixels per CSS pixel.
  page.cssScale = () => canvas.width / canvas.clientWidth;

  function fileBytes(file) {
    try {
      return Module.FS.readFile(file);
    } catch (e) {
      return null;
    }
  }

  function image(file) {
    if (images.has(file)) return images.get(file);
    images.set(file, null);
    const bytes = fileBytes(file);
    if (!bytes) { images.set(file, false); return false; }
    createImageBitmap(new Blob([bytes], { type: 'image/png' }))
      .then((bitmap) => images.set(file, bitmap), () => images.set(file, false));
    return null;
  }

  function fontFamily(resource) {
    const file = resource ? '/content/' + resource + '.ttf' : DEFAULT_FONT;
    // A font still loading stands in as the default one, and the default one as sans-serif: asking
    // for the default while it loads must not ask for it again.
    if (fonts.has(file)) return fonts.get(file) || (file === DEFAULT_FONT ? 'sans-serif' : fontFamily(''));
    fonts.set(file, null);
    const bytes = fileBytes(file);
    if (!bytes) return file === DEFAULT_FONT ? 'sans-serif' : fontFamily('');
    const family = 'cr' + fonts.size;
    new FontFace(family, bytes).load().then((face) => {
      document.fonts.add(face);
      fonts.set(file, family);
    }, () => {});
    return file === DEFAULT_FONT ? 'sans-serif' : fontFamily('');
  }

  const css = (n, alpha) => `rgba(${Math.round(n[ITEM.r] * 255)},${Math.round(n[ITEM.g] * 255)},` +
    `${Math.round(n[ITEM.b] * 255)},${alpha})`;

  // Maps the unit square (x right, y down: an image's own frame) onto the item's quad, whose
  // corners run bottom-left, bottom-right, top-right, top-left.
  function quadTransform(n) {
    const ax = n[ITEM.x1] - n[ITEM.x0], ay = n[ITEM.y1] - n[ITEM.y0];
    const ux = n[ITEM.x3] - n[ITEM.x0], uy = n[ITEM.y3] - n[ITEM.y0];
    ctx.setTransform(ax, ay, -ux, -uy, n[ITEM.x3], n[ITEM.y3]);
  }

  function tinted(bitmap, sx, sy, sw, sh, n) {
    const plain = n[ITEM.r] >= 0.999 && n[ITEM.g] >= 0.999 && n[ITEM.b] >= 0.999;
    if (plain) return [bitmap, sx, sy, sw, sh];
    const w = Math.max(1, Math.ceil(sw)), h = Math.max(1, Math.ceil(sh));
    scratch.width = w;
    scratch.height = h;
    scratchCtx.globalCompositeOperation = 'copy';
    scratchCtx.drawImage(bitmap, sx, sy, sw, sh, 0, 0, w, h);
    scratchCtx.globalCompositeOperation = 'multiply';
    scratchCtx.fillStyle = css(n, 1);
    scratchCtx.fillRect(0, 0, w, h);
    scratchCtx.globalCompositeOperation = 'destination-in';
    scratchCtx.drawImage(bitmap, sx, sy, sw, sh, 0, 0, w, h);
    return [scratch, 0, 0, w, h];
  }

  // Draws part (s0..s1, t0..t1 of the quad, 0..1 from its bottom-left) with the texture part
  // (u0..u1, v0..v1 of the sprite's rect).
  function piece(bitmap, n, s0, s1, t0, t1, u0, u1, v0, v1) {
    const texH = n[ITEM.texH];
    const sx = n[ITEM.rectX] + u0 * n[ITEM.rectW], sw = (u1 - u0) * n[ITEM.rectW];
    const syTop = texH - (n[ITEM.rectY] + v1 * n[ITEM.rectH]), sh = (v1 - v0) * n[ITEM.rectH];
    if (sw <= 0 || sh <= 0 || s1 <= s0 || t1 <= t0) return;
    const [src, x, y, w, h] = tinted(bitmap, sx, syTop, sw, sh, n);
    ctx.drawImage(src, x, y, w, h, s0, 1 - t1, s1 - s0, t1 - t0);
  }

  function radialPath(n) {
    const method = n[ITEM.fillMethod], origin = ((n[ITEM.fillOrigin] % 4) + 4) % 4;
    let centre, start, sweep;
    if (method === 2) {
      [centre, start] = [[[0, 0], 0], [[0, 1], -90], [[1, 1], 180], [[1, 0], 90]][origin];
      sweep = 90;
    } else if (method === 3) {
      [centre, start] = [[[0.5, 0], 0], [[0, 0.5], -90], [[0.5, 1], 180], [[1, 0.5], 90]][origin];
      sweep = 180;
    } else {
      centre = [0.5, 0.5];
      start = [-90, 0, 90, 180][origin];
      sweep = 360;
    }
    const amount = Math.min(1, Math.max(0, n[ITEM.fillAmount]));
    const from = n[ITEM.clockwise] ? start + sweep : start;
    const to = n[ITEM.clockwise] ? from - sweep * amount : from + sweep * amount;
    // A fan far larger than the square, clipped by the square's own edges.
    ctx.beginPath();
    ctx.moveTo(centre[0], 1 - centre[1]);
    const steps = Math.max(1, Math.ceil(Math.abs(to - from) / 4));
    for (let i = 0; i <= steps; ++i) {
      const a = (from + (to - from) * i / steps) * Math.PI / 180;
      ctx.lineTo(centre[0] + 3 * Math.cos(a), 1 - (centre[1] + 3 * Math.sin(a)));
    }
    ctx.closePath();
    ctx.clip();
    return amount > 0;
  }

  function drawImageItem(n, file) {
    const radial = n[ITEM.imageType] === 3 && n[ITEM.fillMethod] >= 2;
    quadTransform(n);
    ctx.beginPath();
    ctx.rect(0, 0, 1, 1);
    ctx.clip();
    if (radial && !radialPath(n)) return;
    if (!file) {
      ctx.fillStyle = css(n, n[ITEM.a]);
      ctx.fillRect(0, 0, 1, 1);
      return;
    }
    const bitmap = image(file);
    if (!bitmap || n[ITEM.rectW] <= 0 || n[ITEM.rectH] <= 0) return;
    ctx.globalAlpha = n[ITEM.a];
    const u = (s) => n[ITEM.u0] + (n[ITEM.u1] - n[ITEM.u0]) * s;
    const v = (t) => n[ITEM.v0] + (n[ITEM.v1] - n[ITEM.v0]) * t;
    const sliced = n[ITEM.imageType] === 1 &&
      (n[ITEM.borderL] > 0 || n[ITEM.borderR] > 0 || n[ITEM.borderB] > 0 || n[ITEM.borderT] > 0);
    const tiled = n[ITEM.imageType] === 2;
    const width = Math.hypot(n[ITEM.x1] - n[ITEM.x0], n[ITEM.y1] - n[ITEM.y0]);
    const height = Math.hypot(n[ITEM.x3] - n[ITEM.x0], n[ITEM.y3] - n[ITEM.y0]);
    if (sliced && width > 0 && height > 0) {
      // Borders keep their size in reference-canvas pixels; the middle stretches.
      const k = n[ITEM.borderScale];
      const sx = [0, Math.min(0.5, n[ITEM.borderL] * k / width), 1 - Math.min(0.5, n[ITEM.borderR] * k / width), 1];
      const sy = [0, Math.min(0.5, n[ITEM.borderB] * k / height), 1 - Math.min(0.5, n[ITEM.borderT] * k / height), 1];
      const tu = [0, n[ITEM.borderL] / n[ITEM.rectW], 1 - n[ITEM.borderR] / n[ITEM.rectW], 1];
      const tv = [0, n[ITEM.borderB] / n[ITEM.rectH], 1 - n[ITEM.borderT] / n[ITEM.rectH], 1];
      for (let j = 0; j < 3; ++j)
        for (let i = 0; i < 3; ++i)
          piece(bitmap, n, sx[i], sx[i + 1], sy[j], sy[j + 1], tu[i], tu[i + 1], tv[j], tv[j + 1]);
    } else if (tiled && width > 0 && height > 0) {
      // Whole copies of the sprite at its reference-canvas size from the bottom-left corner.
      const k = n[ITEM.borderScale];
      const tw = n[ITEM.rectW] * k / width, th = n[ITEM.rectH] * k / height;
      for (let t = 0; t < 1 && th > 0; t += th)
        for (let s = 0; s < 1 && tw > 0; s += tw) {
          const ds = Math.min(tw, 1 - s), dt = Math.min(th, 1 - t);
          piece(bitmap, n, s, s + ds, t, t + dt, 0, ds / tw, 0, dt / th);
        }
    } else {
      piece(bitmap, n, 0, 1, 0, 1, u(0), u(1), v(0), v(1));
    }
  }

  function wrap(text, width) {
    const lines = [];
    for (const paragraph of text.split('\n')) {
      let line = '';
      for (const word of paragraph.split(' ')) {
        const next = line ? line + ' ' + word : word;
        if (line && ctx.measureText(next).width > width) {
          lines.push(line);
          line = word;
        } else {
          line = next;
        }
      }
      lines.push(line);
    }
    return lines;
  }

  function drawText(n, text, font) {
    const ax = n[ITEM.x1] - n[ITEM.x0], ay = n[ITEM.y1] - n[ITEM.y0];
    const width = Math.hypot(ax, ay), height = Math.hypot(n[ITEM.x3] - n[ITEM.x0], n[ITEM.y3] - n[ITEM.y0]);
    if (width <= 0 || height <= 0) return;
    const size = Math.round(n[ITEM.fontSize] > 0 ? n[ITEM.fontSize] : 14);
    // The text's own frame: origin at the quad's top-left, x along its top edge, y down.
    ctx.setTransform(ax / width, ay / width, -(n[ITEM.x3] - n[ITEM.x0]) / height,
                     -(n[ITEM.y3] - n[ITEM.y0]) / height, n[ITEM.x3], n[ITEM.y3]);
    ctx.font = `${size}px ${fontFamily(font)}`;
    ctx.fillStyle = css(n, n[ITEM.a]);
    ctx.textBaseline = 'top';
    const column = n[ITEM.alignment] % 3, row = Math.floor(n[ITEM.alignment] / 3);
    ctx.textAlign = ['left', 'center', 'right'][column];
    const lines = wrap(text, width);
    const lineHeight = Math.round(size * 1.17);
    const total = lines.length * lineHeight;
    let y = row === 0 ? 0 : row === 1 ? (height - total) / 2 : height - total;
    const x = column === 0 ? 0 : column === 1 ? width / 2 : width;
    for (const line of lines) {
      ctx.fillText(line, x, y + (lineHeight - size) / 2);
      y += lineHeight;
    }
  }

  let viewport = null;
  page.begin = (numbers) => {
    resize();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    viewport = Array.from(numbers);
    ctx.fillStyle = `rgb(${numbers[4] * 255},${numbers[5] * 255},${numbers[6] * 255})`;
    ctx.fillRect(numbers[0], numbers[1], numbers[2], numbers[3]);
  };

  page.item = (numbers, file, text, font) => {
    const n = numbers;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.beginPath();
    ctx.rect(viewport[0], viewport[1], viewport[2], viewport[3]);
    ctx.clip();
    if (n[ITEM.clipped]) {
      ctx.beginPath();
      ctx.rect(n[ITEM.clipX0], n[ITEM.clipY0], n[ITEM.clipX1] - n[ITEM.clipX0], n[ITEM.clipY1] - n[ITEM.clipY0]);
      ctx.clip();
    }
    if (n[ITEM.kind] === 3) {
      // A clear replaces what is there and is opaque.
      ctx.fillStyle = css(n, 1);
      ctx.fillRect(Math.min(n[ITEM.x0], n[ITEM.x2]), Math.min(n[ITEM.y0], n[ITEM.y2]),
                   Math.abs(n[ITEM.x2] - n[ITEM.x0]), Math.abs(n[ITEM.y2] - n[ITEM.y0]));
    } else if (n[ITEM.kind] === 2) {
      if (text) drawText(n, text, font);
    } else {
      drawImageItem(n, file);
    }
    ctx.restore();
  };

  page.end = () => {
    page.frames += 1;
    if (page.frames === 1) document.getElementById('loading').style.display = 'none';
  };

  // Sound: one AudioContext, started by the first touch (browsers refuse sound before one).
  const audio = { context: null, buffers: new Map(), voices: new Map() };
  page.audio = audio;
  function unlockAudio() {
    if (!audio.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (Context) audio.context = new Context();
    }
    if (audio.context && audio.context.state === 'suspended') audio.context.resume();
  }
  function buffer(file) {
    if (audio.buffers.has(file)) return audio.buffers.get(file);
    audio.buffers.set(file, null);
    const bytes = fileBytes(file);
    if (bytes && audio.context)
      audio.context.decodeAudioData(bytes.slice().buffer).then((b) => audio.buffers.set(file, b), () => {});
    else audio.buffers.delete(file);
    return null;
  }
  audio.play = (voice, file, volume, pitch, loop) => {
    if (!audio.context || audio.context.state !== 'running') return;
    const b = buffer(file);
    if (!b) return;
    const source = audio.context.createBufferSource();
    const gain = audio.context.createGain();
    source.buffer = b;
    source.loop = loop;
    source.playbackRate.value = pitch;
    gain.gain.value = volume;
    source.connect(gain).connect(audio.context.destination);
    source.onended = () => audio.voices.delete(voice);
    source.start();
    audio.voices.set(voice, { source, gain, volume });
  };
  audio.stop = (voice) => {
    const v = audio.voices.get(voice);
    if (v) { try { v.source.stop(); } catch (e) { /* already ended */ } audio.voices.delete(voice); }
  };
  audio.pause = (voice, paused) => {
    const v = audio.voices.get(voice);
    if (v) v.gain.gain.value = paused ? 0 : v.volume;
  };
  audio.volume = (voice, volume) => {
    const v = audio.voices.get(voice);
    if (v) { v.volume = volume; v.gain.gain.value = volume; }
  };

  // Input: pointer events cover the mouse, the pen and each finger.
  function position(e) {
    const r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height];
  }
  let primary = null;
  canvas.addEventListener('pointerdown', (e) => {
    unlockAudio();
    if (primary !== null) return;
    primary = e.pointerId;
    canvas.setPointerCapture(e.pointerId);
    Module._crossroads_pointer(0, ...position(e));
    e.preventDefault();
  });
  canvas.addEventListener('pointermove', (e) => {
    if (primary === null || e.pointerId === primary) Module._crossroads_pointer(1, ...position(e));
  });
  const release = (e) => {
    if (e.pointerId !== primary) return;
    primary = null;
    Module._crossroads_pointer(2, ...position(e));
  };
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  canvas.addEventListener('wheel', (e) => {
    Module._crossroads_wheel(-Math.sign(e.deltaY));
    e.preventDefault();
  }, { passive: false });
  // ?record: the session is stepped at a fixed 1/60 s and recorded as a scenario file, offered
  // as a download with F8 (page.recording() gives its text).
  const recording = new URLSearchParams(location.search).has('record');
  page.recording = () => Module.ccall('crossroads_recording', 'string', [], []);
  page.downloadRecording = () => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([page.recording()], { type: 'text/plain' }));
    link.download = 'crossroads-session.scn';
    link.click();
    URL.revokeObjectURL(link.href);
  };
  window.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') Module._crossroads_back();
    if (e.key === 'F8' && recording) page.downloadRecording();
  });

  // Storage: the data folder lives in IndexedDB; it is read before the game starts and copied
  // back after each frame that stored something.
  page.readStorage = () => {
    page.storage(true, (err) => {
      if (err) page.error = 'the saved game could not be read: ' + err;
      // ?set=NAME=VALUE (repeatable) overrides a build setting, as --set does on the desktop.
      const overrides = new URLSearchParams(location.search).getAll('set').join('\n');
      if (recording) Module._crossroads_record();
      Module.ccall('crossroads_start', null, ['string'], [overrides]);
    });
  };
  page.store = () => {
    if (page.storing) { page.storeAgain = true; return; }
    page.storing = true;
    page.storage(false, (err) => {
      page.storing = false;
      if (err) page.error = 'the game could not be saved: ' + err;
      else page.stored += 1;
      if (page.storeAgain) { page.storeAgain = false; page.store(); }
    });
  };
  window.addEventListener('pagehide', () => { if (page.storage) page.store(); });
  page.started = () => { page.ready = true; };
  page.failed = (message) => {
    page.error = message;
    const status = document.getElementById('status');
    status.textContent = 'The game cannot start: ' + message;
  };

  window.Module = {
    canvas,
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) document.getElementById('bar').style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
})();
