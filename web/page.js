// The page around the game: picks the language, mounts the player's folder
// over IndexedDB, loads the content packages and the program, and passes the
// browser's back button and page hiding to the game.
//
// Query parameters: lang=EN|JP|KR|CNS|CNT, autoplay=N (the bot plays N
// levels), seed=S.
(function () {
  "use strict";
  var params = new URLSearchParams(window.location.search);
  var languages = ["EN", "JP", "KR", "CNS", "CNT"];
  // The font package of each language that has one (tools/web/fonts.py);
  // English's font comes with the content.
  var fontPackage = { JP: "Japanese", KR: "Korean", CNS: "ChineseS", CNT: "ChineseT" };

  // The game's own choice from the system languages, made here too so that
  // the font of that language arrives with the first download.
  function systemLanguage() {
    var preferred = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || "en"];
    for (var i = 0; i < preferred.length; i++) {
      var tag = preferred[i].toLowerCase();
      if (tag.indexOf("ja") === 0) return "JP";
      if (tag.indexOf("ko") === 0) return "KR";
      if (tag.indexOf("zh") === 0) {
        return /^zh-(tw|hk|mo)|hant/.test(tag) ? "CNT" : "CNS";
      }
      if (tag.indexOf("en") === 0) return "EN";
    }
    return "EN";
  }

  var asked = (params.get("lang") || "").toUpperCase();
  var language = languages.indexOf(asked) >= 0 ? asked : systemLanguage();
  var args = ["--content-dir", "/content", "--data-dir", "/data"];
  if (asked && languages.indexOf(asked) >= 0) args.push("--lang", asked);
  var autoplay = params.get("autoplay");
  if (autoplay && /^[0-9]+$/.test(autoplay)) args.push("--autoplay", autoplay);
  var seed = params.get("seed");
  if (seed && /^[0-9]+$/.test(seed)) args.push("--seed", seed);

  var status = document.getElementById("status");
  var canvas = document.getElementById("canvas");
  canvas.addEventListener("webglcontextlost", function (event) {
    status.textContent = "The graphics were lost: reload the page.";
    status.style.display = "block";
    event.preventDefault();
  });

  // One sync at a time, shared with the store's own after each commit.
  function saveNow() {
    var FS = Module.FS;
    if (!FS || !Module.runtimeStarted) return;
    var state = Module.spritzStoreSync || (Module.spritzStoreSync = { busy: false, again: false });
    if (state.busy) {
      state.again = true;
      return;
    }
    state.busy = true;
    FS.syncfs(false, function () {
      state.busy = false;
      if (state.again) {
        state.again = false;
        saveNow();
      }
    });
  }

  function load(src) {
    var script = document.createElement("script");
    script.src = src;
    script.async = false; // in order: the packages before the program
    document.body.appendChild(script);
  }

  window.Module = {
    arguments: args,
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      if (text) status.textContent = text;
    },
    preRun: [function () {
      // The player's folder lives in IndexedDB: read it back before main runs.
      var FS = Module.FS;
      FS.mkdir("/data");
      FS.mount(FS.filesystems.IDBFS, {}, "/data");
      Module.addRunDependency("player-folder");
      FS.syncfs(true, function (error) {
        if (error) console.warn("The saved game could not be read: " + error);
        Module.removeRunDependency("player-folder");
      });
    }],
    onRuntimeInitialized: function () {
      Module.runtimeStarted = true;
      status.style.display = "none";
      canvas.focus();
      // The other languages' fonts, for a change of language, after the start.
      languages.forEach(function (other) {
        if (other !== language && fontPackage[other]) load("font-" + fontPackage[other] + ".js");
      });
    },
  };

  // The browser's back button is the game's back key: the page keeps an
  // entry of its own on top of the history and puts it back when it is used.
  history.pushState({ spritz: true }, "");
  window.addEventListener("popstate", function () {
    history.pushState({ spritz: true }, "");
    if (Module.runtimeStarted) Module._spritz_browser_back();
  });
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") saveNow();
  });
  window.addEventListener("pagehide", saveNow);

  load("content.js");
  if (fontPackage[language]) load("font-" + fontPackage[language] + ".js");
  load("spritz.js");
})();
