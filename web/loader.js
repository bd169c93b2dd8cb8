// The page's own script: fits the canvas to the screen, shows loading and failures, starts the program
// (game.js) and registers the offline worker.
"use strict";
(function () {
  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");
  var progress = document.getElementById("progress");
  var status = document.getElementById("status");
  var notice = document.getElementById("notice");

  // Backing store at the device pixel ratio, so the game draws one pixel per screen pixel.
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    var width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    var height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
  }
  fit();
  window.addEventListener("resize", fit);
  window.addEventListener("orientationchange", fit);
  if (window.visualViewport) window.visualViewport.addEventListener("resize", fit);
  // A change of zoom or screen changes the ratio without always resizing the viewport.
  (function watchRatio() {
    if (!window.matchMedia) return;
    var query = window.matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
    query.addEventListener("change", function () {
      fit();
      watchRatio();
    }, { once: true });
  })();

  document.addEventListener("contextmenu", function (e) {
    e.preventDefault();
  });
  document.addEventListener("gesturestart", function (e) {
    e.preventDefault();
  });

  var shown = {};
  function showNotice(key, text) {
    if (shown[key]) return;
    shown[key] = true;
    notice.textContent = text;
    notice.hidden = false;
    notice.classList.remove("fading");
    setTimeout(function () {
      notice.classList.add("fading");
      setTimeout(function () {
        notice.hidden = true;
      }, 600);
    }, 7000);
  }
  window.addEventListener("carchain:storage-refused", function () {
    showNotice("storage", "This browser is not letting Carchain save, so your progress will not be kept.");
  });

  window.addEventListener("carchain:webgl-unavailable", function () {
    failed("This browser cannot run Carchain: it needs WebGL 2.");
  });

  // Once faded out the loading screen leaves the page, so the browser stops compositing it over every frame.
  loading.addEventListener("transitionend", function () {
    if (loading.classList.contains("done")) loading.hidden = true;
  });

  // Once something has failed the message stays up: the game cannot be played.
  var broken = false;
  function failed(text) {
    broken = true;
    loading.hidden = false;
    loading.classList.remove("done");
    status.textContent = text;
    progress.parentNode.hidden = true;
  }

  window.Module = {
    canvas: canvas,
    setStatus: function (text) {
      // Emscripten reports downloads as "Downloading data... (done/total)".
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m && Number(m[2]) > 0) progress.style.width = Math.round((90 * Number(m[1])) / Number(m[2])) + "%";
    },
    monitorRunDependencies: function (left) {
      if (left === 0) progress.style.width = "100%";
    },
    onAbort: function () {
      failed("Carchain stopped unexpectedly. Reload the page to play again.");
    },
  };

  if (!window.WebGL2RenderingContext) {
    failed("This browser cannot run Carchain: it needs WebGL 2.");
    return;
  }
  var script = document.createElement("script");
  script.src = "game.js";
  script.async = true;
  script.onerror = function () {
    failed("Carchain could not be loaded. Check the connection and reload.");
  };
  script.onload = function () {
    window.carchain.ready.then(function () {
      if (!broken) loading.classList.add("done");
    });
  };
  document.body.appendChild(script);

  if ("serviceWorker" in navigator && window.isSecureContext) {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (e) {
        console.warn("Carchain: offline play is not available (" + e + ")");
      });
    });
  }
})();
