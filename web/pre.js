// The page side of the browser build: the program's arguments, the save
// folder in the browser's storage, input gathered for the frame loop, and
// the two sound buses. The C++ side reaches all of it through Module.velmora.
Module.arguments = Module.arguments || ['--assets', '/assets', '--data-dir', '/save'];
// The player's system asks for less motion: no screen shake, softer flashes.
if (window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches)
  Module.arguments.push('--reduced-motion');

// Test aids, read from the address: `?level=N` starts straight in level N
// (0..40, as --level does), `?dump=F,F,...` writes the scene tree after
// each of those frames to /tmp/ui-F.json in the page's memory (the browser
// test reads them back through Module.velmora.takeDump). Only these numbers
// are taken from the address; nothing else of it reaches the program. A
// list the page cannot take (other characters, more than 2000 frames, a
// frame out of 1..99999999) stops the page with the reason, rather than
// starting a game that quietly writes fewer trees than were asked for.
(function () {
  var kMaxDumps = 2000;
  var level = /[?&]level=([0-9]{1,2})(&|$)/.exec(location.search);
  if (level && parseInt(level[1], 10) <= 40) Module.arguments.push('--level', String(parseInt(level[1], 10)));
  var m = /[?&]dump=([^&]*)/.exec(location.search);
  if (!m) return;
  var frames = m[1].split(',');
  var problem = null;
  if (!/^[0-9]+(,[0-9]+)*$/.test(m[1])) problem = 'the ?dump= list must be frame numbers separated by commas';
  else if (frames.length > kMaxDumps) problem = 'the ?dump= list has ' + frames.length + ' frames, at most ' + kMaxDumps + ' are read';
  else if (frames.some(function (f) { var n = parseInt(f, 10); return !(n > 0 && n < 1e8); }))
    problem = 'a ?dump= frame is out of 1..99999999';
  if (problem) {
    Module.velmora = { argumentError: problem };
    throw new Error(problem);
  }
  frames.forEach(function (f) {
    Module.arguments.push('--dump-ui', '/tmp/ui-' + parseInt(f, 10) + '.json@' + parseInt(f, 10));
  });
})();

Module.velmora = (function () {
  var v = {
    events: [],       // [kind, id, x, y]: read by the platform once a frame
    saveSyncs: 0,     // completed writes of the save folder to storage
    frames: 0,        // frames drawn
    presses: 0,       // pointers pressed on the canvas
    saveError: null,
    restored: [],     // names of the save folder's files read back from storage at start
    running: false,
    closed: false,    // the game has ended (its quit dialog)
    persisted: null,  // whether the browser keeps the save folder from eviction (once asked)
  };

  // ---- the save folder: IndexedDB through emscripten's IDBFS ----
  var syncing = false, again = false, scheduled = false, restored = false;
  v.syncSave = function () {
    // Nothing is stored until the folder has been read back: a sync pushes
    // the whole folder, so one made before (or without) that read would
    // remove the stored files not yet read.
    if (!restored) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        v.saveError = String(err);
        console.error('velmora: cannot store the save folder: ' + err);
      } else {
        v.saveSyncs++;
      }
      if (again) { again = false; v.syncSave(); }
    });
  };
  // A save writes a temporary file and renames it into place; one sync
  // after the rename (or after any file of the folder is closed) stores it.
  v.scheduleSync = function () {
    if (scheduled || !restored) return;
    scheduled = true;
    setTimeout(function () { scheduled = false; v.syncSave(); }, 0);
  };
  function inSave(path) { return typeof path === 'string' && path.indexOf('/save/') === 0; }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    var rename = FS.rename;
    FS.rename = function (from, to) {
      var r = rename.apply(FS, arguments);
      if (inSave(to)) v.scheduleSync();
      return r;
    };
    var close = FS.close;
    FS.close = function (stream) {
      var wrote = stream && inSave(stream.path) && (stream.flags & 3) !== 0;
      var r = close.apply(FS, arguments);
      if (wrote) v.scheduleSync();
      return r;
    };
    addRunDependency('velmora-save');
    FS.syncfs(true, function (err) {
      if (err) {
        // The game still runs; its saves stay in memory so the stored ones are kept.
        v.saveError = String(err);
        console.error('velmora: cannot read the save folder from storage, this visit is not saved: ' + err);
      } else {
        restored = true;
        v.restored = FS.readdir('/save').filter(function (n) { return n !== '.' && n !== '..'; });
      }
      removeRunDependency('velmora-save');
    });
  });

  // ---- the content behind the home screen ----
  // The program's own package (index.data) holds what the logo, loading and
  // home screens need. The rest (chapters, fights, music) is content.data,
  // fetched once the program runs and unpacked into /assets a little at a
  // time, while the home screen plays; the platform reads `content` each
  // frame. Its first line is the index, [[path, start, end], ...] with the
  // offsets counted after that line. A level started from the address
  // (?level=N) needs it at once: there the program waits for it.
  var content = v.content = { arrived: false, progress: 0, error: null, started: false };
  var kUnpackSliceMs = 4;
  function unpackContent(bytes, done, failed) {
    var nl = bytes.indexOf(10);
    var index = null;
    try { index = JSON.parse(new TextDecoder().decode(bytes.subarray(0, nl))); } catch (e) { index = null; }
    if (nl < 0 || !index || !Array.isArray(index.files)) { failed('content.data has no index'); return; }
    var files = index.files, body = nl + 1, i = 0;
    function some() {
      var since = performance.now();
      try {
        while (i < files.length && performance.now() - since < kUnpackSliceMs) {
          var f = files[i++];
          var path = f && f[0], start = f && f[1], end = f && f[2];
          if (typeof path !== 'string' || path.indexOf('/assets/') !== 0 || /(^|\/)\.\.?(\/|$)/.test(path.slice(1)) ||
              !(start >= 0 && end >= start && body + end <= bytes.length)) {
            failed('content.data: entry ' + (i - 1) + ' (' + String(path) + ') is not a file of the package');
            return;
          }
          var slash = path.lastIndexOf('/');
          FS.mkdirTree(path.slice(0, slash));
          FS.createDataFile(path.slice(0, slash), path.slice(slash + 1), bytes.subarray(body + start, body + end),
                            true, false, true);
        }
      } catch (e) {
        failed('content.data: cannot unpack ' + String(path) + ': ' + e);
        return;
      }
      if (i < files.length) setTimeout(some, 0); else done();
    }
    some();
  }
  // Fetches and unpacks the package; a failed download is tried again, a
  // little later each time (the page may have gone offline for a moment).
  v.fetchContent = function (done) {
    if (content.started) return;
    content.started = true;
    var wait = 1000;
    function attempt() {
      var xhr = new XMLHttpRequest();
      xhr.open('GET', 'content.data', true);
      xhr.responseType = 'arraybuffer';
      xhr.onprogress = function (e) { if (e.lengthComputable && e.total > 0) content.progress = Math.min(1, e.loaded / e.total); };
      function retry(why) {
        content.error = why;
        setTimeout(attempt, wait);
        wait = Math.min(30000, wait * 2);
      }
      xhr.onerror = function () { retry('content.data could not be fetched (network)'); };
      xhr.onload = function () {
        if (xhr.status !== 200 || !xhr.response) { retry('content.data could not be fetched (HTTP ' + xhr.status + ')'); return; }
        unpackContent(new Uint8Array(xhr.response), function () {
          content.error = null;
          content.progress = 1;
          content.arrived = true;
          if (done) done();
        }, function (why) {
          content.error = why;
          console.error('velmora: ' + why);
        });
      };
      xhr.send(null);
    }
    attempt();
  };
  if (/[?&]level=/.test(location.search)) {
    Module.preRun.push(function () {
      addRunDependency('velmora-content');
      v.fetchContent(function () { removeRunDependency('velmora-content'); });
    });
  }

  // ---- input ----
  var fingers = {};   // pointerId -> finger number from 0
  function push(kind, id, x, y) { v.events.push([kind, id, x || 0, y || 0]); }

  function attach(canvas) {
    function at(e) {
      var r = canvas.getBoundingClientRect();
      return [e.clientX - r.left, e.clientY - r.top];
    }
    function freeFinger() {
      var used = {};
      for (var k in fingers) used[fingers[k]] = true;
      var n = 0;
      while (used[n]) n++;
      return n;
    }
    // The mouse is -1; fingers and pens count from 0.
    function idOf(e, make) {
      if (e.pointerType === 'mouse') return -1;
      if (!(e.pointerId in fingers)) {
        if (!make) return null;
        fingers[e.pointerId] = freeFinger();
      }
      return fingers[e.pointerId];
    }
    var down = {};
    canvas.addEventListener('pointerdown', function (e) {
      if (e.pointerType === 'mouse' && e.button !== 0) return;
      e.preventDefault();
      // Browsers count a mouse press as a gesture, a finger only once it
      // lifts (it might have been a scroll): sound starts at that moment.
      if (e.pointerType === 'mouse') v.audio.gesture();
      if (canvas.setPointerCapture) { try { canvas.setPointerCapture(e.pointerId); } catch (err) {} }
      down[e.pointerId] = true;
      v.presses++;
      var p = at(e);
      push(1, idOf(e, true), p[0], p[1]);
    });
    canvas.addEventListener('pointermove', function (e) {
      if (!down[e.pointerId]) return;
      e.preventDefault();
      var p = at(e);
      push(2, idOf(e, false), p[0], p[1]);
    });
    function end(kind) {
      return function (e) {
        if (!down[e.pointerId]) return;
        e.preventDefault();
        var p = at(e);
        push(kind, idOf(e, false), p[0], p[1]);
        delete down[e.pointerId];
        delete fingers[e.pointerId];
      };
    }
    canvas.addEventListener('pointerup', function (e) {
      if (down[e.pointerId]) v.audio.gesture();
      end(3)(e);
    });
    canvas.addEventListener('pointercancel', end(4));
    canvas.addEventListener('lostpointercapture', end(4));
    // No page gestures, menus or selection on the game.
    ['touchstart', 'touchmove', 'touchend', 'contextmenu', 'dblclick', 'gesturestart']
      .forEach(function (t) { canvas.addEventListener(t, function (e) { e.preventDefault(); }, { passive: false }); });
  }

  var keyCodes = { Escape: 6, Digit1: 1001, Numpad1: 1001, Space: 1002, Enter: 1003, NumpadEnter: 1003,
    ArrowLeft: 1004, KeyA: 1004, ArrowRight: 1005, KeyD: 1005, ArrowUp: 1006, KeyW: 1006, ArrowDown: 1007, KeyS: 1007 };
  function key(kind) {
    return function (e) {
      if (e.repeat) return;
      var k = keyCodes[e.code] || 9999;
      if (k !== 9999) e.preventDefault();
      push(kind, k);
      // Escape is no gesture to a browser; other keys are, when pressed.
      if (kind === 5 && e.code !== 'Escape') v.audio.gesture();
    };
  }
  window.addEventListener('keydown', key(5));
  window.addEventListener('keyup', key(6));
  // A phone's back button goes back in the page's history: while the game
  // runs it is the game's back key (the page's entry is put back for the
  // next one). Once the game has closed, back leaves the page as usual.
  window.addEventListener('popstate', function () {
    if (v.closed) { history.back(); return; }
    push(5, 6); push(6, 6);
    history.pushState({ velmora: true }, '');
  });
  document.addEventListener('visibilitychange', function () {
    push(document.hidden ? 7 : 8);
    if (document.hidden) v.audio.suspend(); else v.audio.wake();
  });
  window.addEventListener('pagehide', function () { push(7); });
  window.addEventListener('blur', function () { push(9); });
  window.addEventListener('focus', function () { push(10); });

  // The newest scene tree written for ?dump= (its text), or null; older
  // ones are removed as they are passed over.
  v.takeDump = function () {
    var names = FS.readdir('/tmp').filter(function (n) { return /^ui-\d+\.json$/.test(n); });
    if (!names.length) return null;
    names.sort(function (a, b) { return parseInt(a.slice(3), 10) - parseInt(b.slice(3), 10); });
    var text = FS.readFile('/tmp/' + names[names.length - 1], { encoding: 'utf8' });
    names.forEach(function (n) { FS.unlink('/tmp/' + n); });
    return text;
  };

  // The platform calls this once the canvas draws.
  v.onRunning = function () {
    v.running = true;
    if (Module.onGameRunning) Module.onGameRunning();
  };

  // The platform calls this as the game ends (the quit dialog's Quit).
  v.onClosed = function () {
    v.closed = true;
    a.stopMusic();
    a.stopAllEffects();
    if (Module.onGameClosed) Module.onGameClosed();
  };

  v.start = function (canvas) {
    attach(canvas);
    v.fetchContent();
    history.pushState({ velmora: true }, '');
    // The save lives in IndexedDB: ask the browser not to evict it.
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then(function (kept) { v.persisted = kept; }, function () { v.persisted = false; });
    }
  };

  // ---- pictures ----
  // Decoded by the browser on threads of its own (createImageBitmap): the
  // page's thread hands over a file's bytes and later the pixels to WebGL.
  // Straight alpha and the file's own colours, as the game's decoder gives.
  var pics = v.pictures = {};
  var bitmaps = {}, nextBitmap = 1;
  pics.native = function () { return typeof createImageBitmap === 'function' && typeof Blob === 'function'; };
  pics.decode = function (ptr, size) {
    var id = nextBitmap++;
    var item = bitmaps[id] = { bitmap: null, error: null, done: null, settled: false };
    var blob = new Blob([HEAPU8.subarray(ptr, ptr + size)]);
    item.done = createImageBitmap(blob, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' }).then(
      function (b) { item.settled = true; if (bitmaps[id]) item.bitmap = b; else b.close(); },
      function (e) { item.settled = true; item.error = String((e && e.message) || e); });
    return id;
  };
  pics.settled = function (id) { return !bitmaps[id] || bitmaps[id].settled; };
  pics.wait = function (id) { return bitmaps[id] ? bitmaps[id].done : Promise.resolve(); };
  pics.size = function (id) {
    var b = bitmaps[id] && bitmaps[id].bitmap;
    return b ? [b.width, b.height] : null;
  };
  pics.error = function (id) { return bitmaps[id] ? bitmaps[id].error : null; };
  pics.bitmap = function (id) { return bitmaps[id] ? bitmaps[id].bitmap : null; };
  pics.release = function (id) {
    var item = bitmaps[id];
    if (item && item.bitmap) item.bitmap.close();
    delete bitmaps[id];
  };

  // ---- sound ----
  // The audio context is made at the first touch or key, not before:
  // browsers refuse to start one without a gesture (and warn for each try).
  // Until then decoded sounds wait as plain samples, the music asked for is
  // remembered and starts with the context, and effects are not played.
  var a = v.audio = {};
  var ctx = null, musicBus = null, fxBus = null, unlocked = false, hidden = false;
  var buffers = [null], voices = {}, nextVoice = 1, music = null, musicVolume = 1;
  var kMaxVoices = 32;
  function context() {
    if (ctx || !unlocked) return ctx;
    var C = window.AudioContext || window.webkitAudioContext;
    if (!C) return null;
    try { ctx = new C(); } catch (e) { return null; }
    musicBus = ctx.createGain();
    musicBus.gain.value = musicVolume;
    musicBus.connect(ctx.destination);
    fxBus = ctx.createGain();
    fxBus.connect(ctx.destination);
    return ctx;
  }
  // The Web Audio buffer of a decoded sound, made once there is a context.
  function bufferOf(id) {
    var b = buffers[id];
    if (!b || !context()) return null;
    if (!b.buffer) {
      if (!b.samples) return null;  // still being decoded by the browser
      try { b.buffer = ctx.createBuffer(b.samples.length, b.frames, b.rate); } catch (e) { return null; }
      for (var ch = 0; ch < b.samples.length; ch++) b.buffer.getChannelData(ch).set(b.samples[ch]);
      b.samples = null;
    }
    return b.buffer;
  }
  a.available = function () { return !!(window.AudioContext || window.webkitAudioContext); };
  a.unlock = function () {
    unlocked = true;
    var c = context();
    if (!c) return;
    if (c.state !== 'running' && !hidden) c.resume();
    if (music && !music.src && !music.paused && !music.ended) startMusic();
  };
  // A gesture lets the sound start. Making the audio context is slow (a
  // quarter of a second in places), so where the browser remembers that the
  // page had its gesture (navigator.userActivation) it is made just after,
  // once the game has answered the touch (a tap on Play must not wait for
  // it); elsewhere it must be made within the gesture itself.
  var unlockSoon = false;
  a.gesture = function () {
    if (unlockSoon) return;
    if (ctx) { a.unlock(); return; }
    if (navigator.userActivation && navigator.userActivation.hasBeenActive) {
      unlockSoon = true;
      setTimeout(function () { unlockSoon = false; a.unlock(); }, 100);
    } else {
      a.unlock();
    }
  };
  a.suspend = function () { hidden = true; if (ctx && ctx.state === 'running') ctx.suspend(); };
  a.wake = function () { hidden = false; if (ctx && unlocked) ctx.resume(); };
  a.makeBuffer = function (ptr, frames, channels, rate) {
    if (!a.available() || frames <= 0 || channels <= 0) return 0;
    var samples = [];
    for (var ch = 0; ch < channels; ch++) {
      var from = (ptr >> 2) + ch * frames;
      samples.push(HEAPF32.slice(from, from + frames));
    }
    buffers.push({ samples: samples, frames: frames, rate: rate, buffer: null });
    return buffers.length - 1;
  };
  // Files the browser decodes itself, on a thread of its own: an offline
  // context decodes (it needs no gesture and makes no sound), the buffers
  // then play in the real one.
  var decoder;
  a.decodesFiles = function () {
    if (decoder === undefined) {
      decoder = null;
      var O = window.OfflineAudioContext || window.webkitOfflineAudioContext;
      var probe = document.createElement('audio');
      if (O && probe.canPlayType && probe.canPlayType('audio/ogg; codecs="vorbis"')) {
        try { decoder = new O(2, 1, 44100); } catch (e) { decoder = null; }
      }
    }
    return !!decoder;
  };
  a.decodeFile = function (ptr, size, name) {
    var slot = { samples: null, frames: 0, rate: 0, buffer: null };
    buffers.push(slot);
    var id = buffers.length - 1;
    var done = function (buffer) {
      if (buffers[id] !== slot) return;
      slot.buffer = buffer;
      if (music && music.id === id && !music.src && !music.paused && !music.ended && context()) startMusic();
    };
    var failed = function (e) { console.warn('velmora: cannot load sound ' + name + ': ' + ((e && e.message) || e)); };
    try {
      var p = decoder.decodeAudioData(HEAPU8.slice(ptr, ptr + size).buffer, done, failed);
      if (p && p.catch) p.catch(function () {});
    } catch (e) { failed(e); }
    return id;
  };
  a.freeBuffer = function (id) { if (id > 0 && id < buffers.length) buffers[id] = null; };

  // A source played from `offset` seconds into its buffer.
  function start(item, bus) {
    var src = ctx.createBufferSource();
    src.buffer = item.buffer;
    src.loop = item.loop;
    src.playbackRate.value = item.rate;
    var node = src;
    if (item.gain !== undefined) {
      var g = ctx.createGain();
      g.gain.value = item.gain;
      node.connect(g);
      node = g;
      if (ctx.createStereoPanner && item.pan) {
        var p = ctx.createStereoPanner();
        p.pan.value = item.pan;
        node.connect(p);
        node = p;
      }
    }
    node.connect(bus);
    item.src = src;
    item.startedAt = ctx.currentTime - item.offset / item.rate;
    src.start(0, item.offset);
    return src;
  }
  function position(item) {
    var t = (ctx.currentTime - item.startedAt) * item.rate;
    var d = item.buffer.duration;
    return item.loop ? t % d : Math.min(t, d);
  }
  function halt(item) {
    if (!item.src) return;
    item.src.onended = null;
    try { item.src.stop(); } catch (e) {}
    item.src = null;
  }

  function startMusic() {
    var m = music;
    m.buffer = bufferOf(m.id);
    if (!m.buffer) return;
    start(m, musicBus).onended = function () { m.ended = true; };
  }
  a.playMusic = function (id, loop) {
    a.stopMusic();
    if (!buffers[id]) return;
    music = { id: id, buffer: null, loop: loop, rate: 1, offset: 0, paused: false, ended: false };
    if (context()) startMusic();
  };
  a.stopMusic = function () { if (music) halt(music); music = null; };
  a.pauseMusic = function () {
    if (!music || music.paused || music.ended) return;
    if (music.src) music.offset = position(music);
    halt(music);
    music.paused = true;
  };
  a.resumeMusic = function () {
    if (!music || !music.paused) return;
    music.paused = false;
    if (context()) startMusic();
  };
  // Playing as far as the game knows (before the first touch: waiting to start).
  a.musicPlaying = function () { return !!music && !music.paused && !music.ended; };
  // Really sounding through a context.
  a.musicStarted = function () { return a.musicPlaying() && !!music.src; };
  a.setMusicVolume = function (vol) { musicVolume = vol; if (musicBus) musicBus.gain.value = vol; };

  a.playEffect = function (id, loop, rate, pan, gain) {
    var buffer = bufferOf(id);
    if (!buffer) return 0;
    if (Object.keys(voices).length >= kMaxVoices) return 0;
    var n = nextVoice++;
    if (nextVoice > 0x7fffffff) nextVoice = 1;
    var item = voices[n] = { buffer: buffer, loop: loop, rate: rate, pan: pan, gain: gain, offset: 0, paused: false };
    start(item, fxBus).onended = function () { if (!item.paused) delete voices[n]; };
    return n;
  };
  a.stopEffect = function (n) { if (voices[n]) { halt(voices[n]); delete voices[n]; } };
  a.stopAllEffects = function () { for (var n in voices) halt(voices[n]); voices = {}; };
  a.pauseAllEffects = function () {
    for (var n in voices) {
      var item = voices[n];
      if (item.paused) continue;
      item.offset = position(item);
      halt(item);
      item.paused = true;
    }
  };
  a.resumeAllEffects = function () {
    Object.keys(voices).forEach(function (n) {
      var item = voices[n];
      if (!item.paused) return;
      item.paused = false;
      if (!item.loop && item.offset >= item.buffer.duration) { delete voices[n]; return; }
      start(item, fxBus).onended = function () { if (!item.paused) delete voices[n]; };
    });
  };
  a.state = function () { return ctx ? ctx.state : 'none'; };
  a.bufferCount = function () { return buffers.filter(function (b) { return !!b; }).length; };
  a.voiceCount = function () { return Object.keys(voices).length; };

  return v;
})();
