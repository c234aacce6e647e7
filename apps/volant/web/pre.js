// Runs before the program: the store's folder on IndexedDB, read before main,
// and the sync the program asks for after each save of the store.
(function () {
  var prefsDir = '/volant-data';  // the page passes it as --prefs
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(prefsDir);
    FS.mount(IDBFS, {}, prefsDir);
    addRunDependency('volant-prefs');
    FS.syncfs(true, function (err) {
      if (err) console.warn('volant: saved progress could not be read', err);
      removeRunDependency('volant-prefs');
    });
  });
  // One sync at a time; a request while one runs is done once it ends, so
  // the last save always reaches IndexedDB.
  var syncing = false, again = false;
  Module.volantSync = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('volant: progress not saved', err);
      if (Module.volantSynced) Module.volantSynced(err);
      if (again) {
        again = false;
        Module.volantSync();
      }
    });
  };
  Module.volantSyncing = function () { return syncing || again; };
})();
