// Runs before the program's own JavaScript.
//
// Audio unlock: browsers create every AudioContext suspended until the page gets a user gesture. Emscripten's
// OpenAL makes its context in alcCreateContext and resumes it on the first keydown, mousedown or touchstart only;
// touchstart is not a user gesture in Chromium, and the game's touch handlers suppress the mouse events derived
// from touches, so on a phone the sound would never start. Every context created here is recorded and resumed
// on each gesture until it runs (a phone may suspend it again after a call or in the background).
(function () {
  var Base = window.AudioContext || window.webkitAudioContext;
  if (!Base) return;
  var contexts = [];
  function RecordedAudioContext(options) {
    var context = options === undefined ? new Base() : new Base(options);
    contexts.push(context);
    return context;
  }
  RecordedAudioContext.prototype = Base.prototype;
  window.AudioContext = RecordedAudioContext;

  function resume() {
    contexts.forEach(function (context) {
      if (context.state === "suspended" || context.state === "interrupted") context.resume();
    });
  }
  ["pointerup", "touchend", "mousedown", "keydown", "click"].forEach(function (type) {
    document.addEventListener(type, resume, { capture: true, passive: true });
  });
})();
