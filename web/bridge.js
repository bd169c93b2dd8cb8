// window.carchain: the automation bridge of the page (the C side is src/app/WebBridge.h).
(function () {
  var pending = new Map();
  var markReady;
  var ready = new Promise(function (resolve) {
    markReady = resolve;
  });
  Module["carchainReady"] = function () {
    markReady();
  };
  ready.then(function () {
    window.carchain.firstFrameAt = performance.now();
  });
  Module["carchainSettle"] = function (id, ok, error) {
    var entry = pending.get(id);
    if (!entry) return;
    pending.delete(id);
    if (ok) entry.resolve();
    else entry.reject(new Error(error));
  };

  window.carchain = {
    // The release, as set in CMakeLists.txt (the build fills it in).
    version: "@PROJECT_VERSION@",
    // Resolves at the first frame; state() and run() work from then on.
    ready: ready,
    // Milliseconds from navigation to the end of the first frame the game drew (null before it). The
    // promise settles in the microtask checkpoint after the animation-frame callback that drew it.
    firstFrameAt: null,
    state: function () {
      if (!runtimeInitialized) throw new Error("carchain: the game has not started yet (await carchain.ready)");
      return JSON.parse(UTF8ToString(_carchain_state_json()));
    },
    // Queues one command (an object, or its JSON text); settles when the game has finished it.
    run: function (command) {
      var text = typeof command === "string" ? command : JSON.stringify(command);
      return new Promise(function (resolve, reject) {
        if (!runtimeInitialized) {
          reject(new Error("carchain: the game has not started yet (await carchain.ready)"));
          return;
        }
        if (text === undefined) text = "";
        // Through the heap, never the C stack: a command may be any length. The game refuses one over its
        // limit; a text far beyond it is refused here before it takes memory.
        var size = lengthBytesUTF8(text);
        var limit = _carchain_command_limit();
        if (size > 2 * limit) {
          reject(new Error("command too long: " + size + " bytes; the limit is " + limit));
          return;
        }
        var buffer = _malloc(size + 1);
        if (!buffer) {
          reject(new Error("carchain: no memory for a command of " + size + " bytes"));
          return;
        }
        stringToUTF8(text, buffer, size + 1);
        var id = _carchain_run_command(buffer, size);
        _free(buffer);
        pending.set(id, { resolve: resolve, reject: reject });
      });
    },
  };
})();
