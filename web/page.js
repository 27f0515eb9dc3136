// The page's side of the game, run before it starts: its resources, its settings in the browser's
// storage (IndexedDB, written back after every write-out of the settings file), its options from the
// page's address, and its going to the background with the tab.
Module.arguments = (function () {
  // Only options that change how a run plays, never where files go: ?seed=7&platform=iphone&verbose
  var allowed = { seed: true, platform: true, verbose: false, autoplay: false };
  var args = [];
  new URLSearchParams(location.search).forEach(function (value, name) {
    if (!(name in allowed)) return;
    args.push('--' + name);
    if (allowed[name]) args.push(value);
  });
  return args;
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.SKANDOR_RESOURCES = '/resources';
  ENV.XDG_DATA_HOME = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');

  // What the browser kept from earlier visits is read in before the game starts.
  addRunDependency('stored-settings');
  FS.syncfs(true, function (error) {
    if (error) console.warn('settings: the browser\'s storage cannot be read (' + error + '); playing without it');
    removeRunDependency('stored-settings');
  });

  // Every change under /data (the settings file is written aside, then moved into place) is written
  // back to the browser's storage, one write-back at a time.
  var syncing = false;
  var again = false;
  Module.settingsWriteBacks = 0;
  function writeBack() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn('settings: the browser\'s storage cannot be written (' + error + ')');
      else Module.settingsWriteBacks++;
      if (again) {
        again = false;
        writeBack();
      }
    });
  }
  function underData(path) {
    return typeof path === 'string' && path.indexOf('/data/') === 0;
  }
  var close = FS.close;
  FS.close = function (stream) {
    var wrote = stream.path && underData(stream.path) && (stream.flags & 3) !== 0;
    close.apply(FS, arguments);
    if (wrote) writeBack();
  };
  ['rename', 'unlink', 'rmdir'].forEach(function (name) {
    var original = FS[name];
    FS[name] = function (path) {
      var result = original.apply(FS, arguments);
      if (underData(path)) writeBack();
      return result;
    };
  });
});

Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  // The browser stops a hidden tab's frames at once: one more frame takes the game to the background
  // (pause screen, settings written) while it still can.
  document.addEventListener('visibilitychange', function () {
    if (document.hidden && Module._skandor_step_now) Module._skandor_step_now();
  });
});

// The running session's summary, as --summary writes it (also for the browser tests).
Module.summary = function () {
  if (!runtimeInitialized) return null;
  var text = UTF8ToString(Module._skandor_summary());
  return text ? JSON.parse(text) : null;
};
