// Linked into the web build's program: the data folder (/data, kWebDataFolder) on IndexedDB. It
// is mounted and read back before the program starts, so the save is there when the game looks;
// Module.lumoraDataFolder.sync() copies it back, one copy at a time. Without IndexedDB (a
// browser that refuses it) the game still runs and the page is told that progress is not kept.
Module.lumoraDataFolder = {
  path: '/data',
  persistent: false,
  syncing: false,
  again: false,
  syncs: 0,      // copies to IndexedDB completed
  lastError: '',

  sync() {
    if (!this.persistent) return;
    if (this.syncing) {
      this.again = true;
      return;
    }
    this.syncing = true;
    FS.syncfs(false, (error) => {
      this.syncing = false;
      if (error) {
        this.lastError = String(error);
        console.warn('[Storage]: the data folder could not be copied to IndexedDB: ' + this.lastError);
      } else {
        this.syncs += 1;
      }
      if (this.again) {
        this.again = false;
        this.sync();
      }
    });
  },
};

Module.preRun = [].concat(Module.preRun || [], [function () {
  const folder = Module.lumoraDataFolder;
  FS.mkdir(folder.path);
  if (typeof indexedDB === 'undefined') {
    console.warn('[Storage]: no IndexedDB here; progress lasts only as long as the page');
    return;
  }
  FS.mount(IDBFS, {}, folder.path);
  addRunDependency('lumora-data-folder');
  FS.syncfs(true, (error) => {
    if (error) {
      folder.lastError = String(error);
      console.warn('[Storage]: the data folder could not be read from IndexedDB: ' + folder.lastError);
    } else {
      folder.persistent = true;
    }
    removeRunDependency('lumora-data-folder');
  });
}]);
