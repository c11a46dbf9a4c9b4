// The page around the game: picks the language, checks the browser can run
// it, holds the player's record for this tab alone, mounts the player's
// folder over IndexedDB, loads the content packages and the program with a
// loading screen, and passes the browser's back button and page hiding to
// the game.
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
  var text = window.SpritzMessages[language];
  document.documentElement.lang = { EN: "en", JP: "ja", KR: "ko", CNS: "zh-Hans", CNT: "zh-Hant" }[language];
  var args = ["--content-dir", "/content", "--data-dir", "/data"];
  if (asked && languages.indexOf(asked) >= 0) args.push("--lang", asked);
  var autoplay = params.get("autoplay");
  if (autoplay && /^[0-9]+$/.test(autoplay)) args.push("--autoplay", autoplay);
  var seed = params.get("seed");
  if (seed && /^[0-9]+$/.test(seed)) args.push("--seed", seed);

  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");
  var bar = document.getElementById("loading-bar");
  var notice = document.getElementById("notice");
  document.getElementById("loading-text").textContent = text.loading;

  // A message over the page, with at most one button.
  function showNotice(key, buttonKey, onPress) {
    loading.hidden = true;
    notice.hidden = false;
    notice.dataset.message = key;
    notice.querySelector("p").textContent = text[key];
    var button = notice.querySelector("button");
    button.hidden = !buttonKey;
    if (buttonKey) {
      button.textContent = text[buttonKey];
      button.onclick = onPress;
    }
  }

  function hideNotice() {
    notice.hidden = true;
    delete notice.dataset.message;
  }

  // What the game needs of the browser, asked before anything is downloaded:
  // threads (shared memory, which the host's isolation headers allow) and
  // WebGL 2.
  if (!window.crossOriginIsolated || typeof SharedArrayBuffer === "undefined") {
    showNotice("noIsolation");
    console.log("page: no shared memory (the host sends no cross-origin isolation headers)");
    return;
  }
  if (!document.createElement("canvas").getContext("webgl2")) {
    showNotice("noWebGL2");
    console.log("page: no WebGL 2 in this browser");
    return;
  }

  canvas.addEventListener("webglcontextlost", function (event) {
    event.preventDefault();
    showNotice("graphicsLost", "reload", function () { window.location.reload(); });
  });

  // The player's record belongs to one tab at a time: each tab keeps its
  // whole copy in memory and writes it back, so two writers would roll each
  // other back. The holder keeps a Web Lock for as long as it runs; another
  // tab asks it to let go (it saves and stops first), and only then reads
  // the record. A holder that does not answer has the lock taken from it,
  // after which it writes nothing more.
  var lockName = "spritz-record";
  var record = { held: false, release: null, stopped: false };
  var channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(lockName) : null;
  var handOverPatience = 5000;

  function holdRecord(options) {
    return new Promise(function (granted, refused) {
      navigator.locks.request(lockName, options, function (lock) {
        if (!lock) {
          refused();
          return undefined;
        }
        record.held = true;
        granted();
        return new Promise(function (release) { record.release = release; });
      }).catch(function () {
        // Taken by a tab that could not wait: what this one holds is older.
        if (record.held) {
          record.held = false;
          stopHere();
        }
      });
    });
  }

  // Asks the holder to let go, and takes the lock once it has (or when it
  // does not answer in time).
  function takeRecord() {
    var taken = false;
    var waited = holdRecord({}).then(function () { taken = true; });
    if (channel) channel.postMessage("let-go");
    var forced = new Promise(function (done) {
      setTimeout(function () {
        if (!taken) {
          console.log("page: the other tab did not let go of the record; taking it");
          holdRecord({ steal: true }).then(done);
        }
      }, handOverPatience);
    });
    return Promise.race([waited, forced]);
  }

  // This tab has handed the record over: it saves, stops and says so.
  function stopHere() {
    record.stopped = true;
    pauseGame();
    showNotice("movedElsewhere", "playHere", function () {
      sessionStorage.setItem("spritz-take-over", "1");
      window.location.reload();
    });
  }

  if (channel) {
    channel.onmessage = function (event) {
      if (event.data !== "let-go" || !record.held) return;
      pauseGame();
      saveNow(function () {
        record.held = false;
        if (record.release) record.release();
        stopHere();
      });
    };
  }

  // Resolves once this tab holds the record, asking the player first when
  // another tab has it.
  function claimRecord() {
    if (!navigator.locks) {
      console.log("page: this browser has no Web Locks; two tabs of the game could overwrite each other's progress");
      record.held = true;
      return Promise.resolve();
    }
    if (sessionStorage.getItem("spritz-take-over")) {
      sessionStorage.removeItem("spritz-take-over");
      return takeRecord();
    }
    return holdRecord({ ifAvailable: true }).catch(function () {
      return new Promise(function (done) {
        showNotice("openElsewhere", "playHere", function () {
          notice.querySelector("button").disabled = true;
          takeRecord().then(function () {
            notice.querySelector("button").disabled = false;
            hideNotice();
            loading.hidden = Boolean(Module.runtimeStarted);
            done();
          });
        });
      });
    });
  }

  // One sync of the player's folder at a time, shared with the store's own
  // after each commit (engine/store/web/StoreDevice.cpp); only the tab that
  // holds the record writes. `done` runs once what is in memory is stored.
  var sync = { busy: false, again: false, mounted: false, done: [] };
  function finishSync() {
    var waiting = sync.done;
    sync.done = [];
    waiting.forEach(function (done) { done(); });
  }
  function saveNow(done) {
    if (typeof done === "function") sync.done.push(done);
    if (!record.held || !sync.mounted) {
      if (!sync.busy) finishSync();
      return;
    }
    if (sync.busy) {
      sync.again = true;
      return;
    }
    sync.busy = true;
    sync.again = false;
    Module.FS.syncfs(false, function (error) {
      sync.busy = false;
      if (error) console.error("page: saving to the browser's storage failed: " + error);
      if (sync.again) {
        saveNow();
        return;
      }
      finishSync();
      keepFetched();
    });
  }

  // A hidden tab is silent and still; shown again, it goes on as it was.
  var paused = false;
  var resumeAudio = false;
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  function pauseGame() {
    if (!Module.runtimeStarted || paused) return;
    paused = true;
    Module.pauseMainLoop();
    var audio = audioContext();
    if (audio && audio.state === "running") {
      resumeAudio = true;
      audio.suspend();
    }
  }
  function resumeGame() {
    if (!paused || record.stopped) return;
    paused = false;
    Module.resumeMainLoop();
    var audio = audioContext();
    if (audio && resumeAudio) audio.resume();
    resumeAudio = false;
  }

  // The service worker keeps this build for offline play (web/service-worker.js);
  // it is told when the game has read more of it.
  var lastKept = 0;
  function keepFetched() {
    var worker = navigator.serviceWorker && navigator.serviceWorker.controller;
    if (!worker || Date.now() - lastKept < 5000) return;
    lastKept = Date.now();
    worker.postMessage("keep-fetched");
  }
  function registerWorker() {
    if (!navigator.serviceWorker) return;
    // Levels are read ahead as they are played; fonts when chosen.
    setInterval(function () {
      if (document.visibilityState === "visible") keepFetched();
    }, 15000);
    navigator.serviceWorker.register("service-worker.js").catch(function (error) {
      console.log("page: no offline play: " + error);
    });
  }

  // Asked once the record is this tab's: the browser then keeps it when
  // space runs short.
  function keepStorage() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persist().then(function (granted) {
      console.log("page: the saved game is " + (granted ? "kept" : "kept while space allows"));
    });
  }

  function showProgress(done, total) {
    bar.style.width = total > 0 ? Math.min(100, (100 * done) / total).toFixed(1) + "%" : "0%";
  }

  function load(src) {
    var script = document.createElement("script");
    script.src = src;
    script.async = false; // in order: the packages before the program
    script.onerror = function () {
      if (!Module.runtimeStarted) showNotice("loadFailed", "retry", function () { window.location.reload(); });
    };
    document.body.appendChild(script);
  }

  // The game's log lines say their level; the browser's console keeps them
  // apart.
  // The other languages' fonts, for a change of language, and the offline
  // copy, once the first level has begun: they do not hold up the start.
  var started = false;
  function afterFirstLevelBegins() {
    started = true;
    // What the start needed is in the browser's cache by now: the service
    // worker's copy of it costs only revalidations.
    registerWorker();
    setTimeout(loadOtherFonts, 3000);
  }
  function loadOtherFonts() {
    languages.forEach(function (other) {
      if (other !== language && fontPackage[other]) load("font-" + fontPackage[other] + ".js");
    });
  }

  function printError(line) {
    if (!started && /^\[info\] Level \d+ begins/.test(line)) afterFirstLevelBegins();
    // The toolchain says this once for any wait of the main thread, however
    // short; the main thread keeps serving its workers' calls while it waits
    // for a lock one of them holds, so the waits cannot deadlock.
    if (line.indexOf("Blocking on the main thread is very dangerous") === 0) console.log(line);
    else if (/^\[(info|debug)\]/.test(line)) console.log(line);
    else if (/^\[warning\]/.test(line)) console.warn(line);
    else console.error(line);
  }

  window.Module = {
    arguments: args,
    canvas: canvas,
    print: function (line) { console.log(line); },
    printErr: printError,
    spritzSave: saveNow,
    spritzStoreSync: sync,
    // The packages say how far their download is as "... (done/total)".
    setStatus: function (status) {
      var counts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status || "");
      if (counts) showProgress(Number(counts[1]), Number(counts[2]));
    },
    onAbort: function () {
      showNotice("crashed", "reload", function () { window.location.reload(); });
    },
    preRun: [function () {
      // The player's folder lives in IndexedDB: read back, once this tab
      // holds the record, before main runs.
      var FS = Module.FS;
      FS.mkdir("/data");
      FS.mount(FS.filesystems.IDBFS, {}, "/data");
      Module.addRunDependency("player-folder");
      claimRecord().then(function () {
        keepStorage();
        FS.syncfs(true, function (error) {
          if (error) console.error("page: the saved game could not be read: " + error);
          sync.mounted = true;
          Module.removeRunDependency("player-folder");
        });
      });
    }],
    onRuntimeInitialized: function () {
      Module.runtimeStarted = true;
      loading.hidden = true;
      canvas.focus();
      if (document.visibilityState === "hidden") pauseGame();
    },
  };

  // On a phone the game goes full screen at the player's first touch (a
  // browser allows it only then), unless it was started from the home
  // screen, which shows it full screen already.
  var touchScreen = window.matchMedia("(pointer: coarse)").matches;
  var installed = window.matchMedia("(display-mode: fullscreen), (display-mode: standalone)").matches;
  if (touchScreen && !installed && document.documentElement.requestFullscreen) {
    canvas.addEventListener("pointerup", function goFullScreen() {
      canvas.removeEventListener("pointerup", goFullScreen);
      document.documentElement.requestFullscreen({ navigationUI: "hide" }).catch(function () {});
    });
  }

  // The browser's back button is the game's back key: the page keeps an
  // entry of its own on top of the history and puts it back when it is used.
  history.pushState({ spritz: true }, "");
  window.addEventListener("popstate", function () {
    history.pushState({ spritz: true }, "");
    if (Module.runtimeStarted && !record.stopped) Module._spritz_browser_back();
  });
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") {
      saveNow();
      pauseGame();
    } else {
      resumeGame();
    }
  });
  window.addEventListener("pagehide", function () { saveNow(); });

  load("content.js");
  if (fontPackage[language]) load("font-" + fontPackage[language] + ".js");
  load("spritz.js");
})();
