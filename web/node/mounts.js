// Compiled into the game's test programs for node: the test data, the assets and the
// system fonts are reached at their own paths through node's file system, while /tmp and
// the rest stay in memory, where a duplicated file descriptor (GoogleTest's stream
// capture) behaves as on the desktop. The build folder is not mounted: tests that would
// start the game binary find none and skip, as node cannot start a child process.
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function () {
  var fs = require('fs');
  var folders = [SNIPER_SOURCE_DIR + '/tests', SNIPER_SOURCE_DIR + '/assets', '/usr/share/fonts/truetype/dejavu'];
  folders.forEach(function (folder) {
    if (!fs.existsSync(folder)) return;
    FS.mkdirTree(folder);
    FS.mount(NODEFS, { root: folder }, folder);
  });
});
