// The page around the game: the canvas fills the screen, a bar shows the data loading,
// the first touch takes the page full screen in landscape and wakes the sound.
// index.html?coach also turns on the game's coach, which the browser test follows.
(function () {
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var bar = document.getElementById('loading-bar');
  var label = document.getElementById('loading-label');

  function showProgress(fraction, text) {
    bar.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (text) label.textContent = text;
  }

  var coach = /[?&]coach(=|&|$)/.test(location.search);
  // With the coach on, every frame waits for the test to act on the last one.
  var holding = false;

  window.Module = {
    canvas: canvas,
    arguments: ['--assets', '/assets', '--data-dir', '/longshot'],
    longshotCoach: coach,
    longshotHolding: function () { return holding; },
    longshotFrameDone: function () { if (coach) holding = true; },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    // The data packer reports "Downloading data... (done/total)".
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) showProgress(Number(m[1]) / Number(m[2]), 'Loading…');
      else if (text) label.textContent = text.replace(/\.\.\.$/, '…');
    },
    onRuntimeInitialized: function () {
      showProgress(1, 'Ready');
      loading.classList.add('done');
      window.longshot.ready = true;
    },
    onGameStopped: function () { window.longshot.stopped = true; },
    onAbort: function (what) {
      label.textContent = 'The game stopped: ' + what;
      loading.classList.remove('done');
    },
  };

  // The game's state as its last frame left it (null before the first frame).
  window.longshot = {
    ready: false,
    stopped: false,
    state: function () {
      if (!window.longshot.ready || !Module._longshot_page_state) return null;
      return JSON.parse(Module.UTF8ToString(Module._longshot_page_state()));
    },
    // True when the game has drawn a frame and waits for nextFrame() (coach only).
    holding: function () { return holding; },
    nextFrame: function () { holding = false; },
    storePending: function () { return Module.longshotStore ? Module.longshotStore.pending() : true; },
  };

  var firstTouchDone = false;
  function onFirstTouch() {
    if (firstTouchDone) return;
    firstTouchDone = true;
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (request) {
      var asked = request.call(root, { navigationUI: 'hide' });
      var lock = function () {
        if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
      };
      if (asked && asked.then) asked.then(lock, function () {});
      else lock();
    }
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
  }
  addEventListener('touchend', onFirstTouch, { passive: true });
  addEventListener('mouseup', onFirstTouch, { passive: true });
  // Fingers go to the game as fractions of the canvas, with the browser's own precision.
  function forward(kind) {
    return function (event) {
      event.preventDefault();  // no scrolling, zooming or mouse emulation under the finger
      if (!Module._longshot_touch) return;
      var rect = canvas.getBoundingClientRect();
      for (var i = 0; i < event.changedTouches.length; i++) {
        var t = event.changedTouches[i];
        Module._longshot_touch(kind, t.identifier, (t.clientX - rect.left) / rect.width,
                               (t.clientY - rect.top) / rect.height);
      }
    };
  }
  canvas.addEventListener('touchstart', forward(0), { passive: false });
  canvas.addEventListener('touchmove', forward(1), { passive: false });
  canvas.addEventListener('touchend', forward(2), { passive: false });
  canvas.addEventListener('touchcancel', forward(2), { passive: false });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
})();
