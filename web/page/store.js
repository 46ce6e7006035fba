// Compiled into sniper.js: the player's data folder (/longshot, where the preference
// database lives) is kept in the browser's IndexedDB, so progress survives a reload or a
// closed tab. The saved copy is read in before the game boots, and every write to the
// folder is copied back as soon as the frame that made it is over.
(function () {
  var folder = '/longshot';
  var dirty = false;
  var syncing = false;
  var syncs = 0;
  var lastError = '';

  function inFolder(path) {
    return typeof path === 'string' && (path === folder || path.indexOf(folder + '/') === 0);
  }

  function save() {
    if (syncing || !dirty) return;
    syncing = true;
    dirty = false;
    FS.syncfs(false, function (err) {
      syncing = false;
      syncs++;
      if (err) {
        lastError = String(err);
        console.error('store: cannot save the player data to IndexedDB: ' + err);
      }
      if (dirty) setTimeout(save, 0);
    });
  }

  function changed() {
    if (dirty) return;
    dirty = true;
    setTimeout(save, 0);
  }

  // Wraps an FS call so a change under the folder schedules a save.
  function watch(name, pathOf) {
    var call = FS[name];
    FS[name] = function () {
      var result = call.apply(this, arguments);
      var paths = pathOf.apply(null, arguments);
      for (var i = 0; i < paths.length; i++) {
        if (inFolder(paths[i])) {
          changed();
          break;
        }
      }
      return result;
    };
  }

  function watchWrites() {
    var streamPath = function (stream) { return [stream && stream.path]; };
    var fdPath = function (fd) {
      var stream = FS.getStream(fd);
      return [stream && stream.path];
    };
    var firstPath = function (path) { return [path]; };
    var bothPaths = function (from, to) { return [from, to]; };
    watch('write', streamPath);
    watch('mknod', firstPath);
    watch('unlink', firstPath);
    watch('rmdir', firstPath);
    watch('rename', bothPaths);
    watch('truncate', firstPath);
    watch('ftruncate', fdPath);
  }

  Module.longshotStore = {
    folder: folder,
    // True while a change has not reached IndexedDB yet.
    pending: function () { return dirty || syncing; },
    syncs: function () { return syncs; },
    lastError: function () { return lastError; },
  };

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('player-data');
    FS.syncfs(true, function (err) {
      if (err) console.error('store: cannot read the saved player data from IndexedDB: ' + err);
      watchWrites();
      removeRunDependency('player-data');
    });
  });

  // A tab on its way out gets one last chance to save.
  var flush = function () { if (dirty) save(); };
  addEventListener('pagehide', flush);
  addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') flush(); });
})();
