// The game in headless Chromium, as a player keeps it:
// - record: the bot plays level 1 in a fresh profile and the browser is
//   killed in the middle of level 2; started again on the same profile the
//   record is at level 2. A second tab then asks for the game, the first
//   hands it over, the bot plays level 2 there, and the first tab, hidden
//   later, writes nothing back: a third tab reads level 3. While the level
//   is played the sound stops when the tab is hidden (measured from the
//   audio the page puts out) and comes back when it is shown; no console
//   warning or error is printed.
// - messages: a browser without WebGL 2, and a host without the isolation
//   headers, each show the page's own message.
// - visits: a first visit over a slow line (10 Mbit/s, 40 ms) downloads at
//   most 5 MB before level 1 begins, and Chromium finds the page installable;
//   a second visit downloads next to nothing, and with the host gone a third
//   plays level 1 and level 2 from the browser's copy.
// - phone (not in the default list): frame rate and memory while the bot
//   plays on a phone's screen.
//   node browser_test.mjs URL --page DIR [--cases record,messages,visits] [--shots DIR] [--lang EN,JP]
//   node browser_test.mjs URL --no-isolation-url URL2 ...
// Bytes are counted by the host (tools/web/serve.py --log): what went on
// the wire, headers included, whoever asked (page, workers, service worker).
// With --shots, pictures of the start, the spraying, the result and each
// message go to DIR/<lang>-<name>.png.
import puppeteer from "puppeteer-core";
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const args = process.argv.slice(2);
const url = args[0];
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const shots = option("--shots", "");
const languages = option("--lang", "EN").split(",");
const cases = option("--cases", "record,messages,visits").split(",");
const bareUrl = option("--no-isolation-url", "");
const pageDir = option("--page", "");
const here = path.dirname(new URL(import.meta.url).pathname);
const firstVisitLimit = 5_000_000;
const levelTimeout = 240_000;
const levelLine = /^level (\d+) \(([a-z]+), ([a-z]+)\): [0-9.]+ s, \d+ strokes, \d+ cheers$/;
const recordLine = /Player record: level (\d+)/;
const beginLine = /Level (\d+) begins/;

function fail(message) {
  console.error(`browser test: ${message}`);
  process.exit(1);
}

function check(condition, message) {
  if (!condition) throw new Error(message);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Chromium's sandbox needs a user namespace, which root is refused.
function launch(extraArgs = [], userDataDir = undefined) {
  const sandbox = typeof process.geteuid === "function" && process.geteuid() === 0 ? ["--no-sandbox"] : [];
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir,
    args: [
      ...sandbox,
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
      "--ignore-gpu-blocklist",
      "--autoplay-policy=no-user-gesture-required",
      ...extraArgs,
    ],
  });
}

// Counts what the page's audio output puts out: the toolchain's audio goes
// through a script processor, whose output buffers are read after the game
// has filled them.
function watchAudio() {
  window.spritzAudioOut = { buffers: 0, energy: 0 };
  const create = AudioContext.prototype.createScriptProcessor;
  AudioContext.prototype.createScriptProcessor = function (...rest) {
    const node = create.apply(this, rest);
    let handler = null;
    Object.defineProperty(node, "onaudioprocess", {
      get: () => handler,
      set: (fill) => {
        handler = fill;
        node.addEventListener("audioprocess", (event) => {
          fill(event);
          let energy = 0;
          for (let c = 0; c < event.outputBuffer.numberOfChannels; c++) {
            for (const sample of event.outputBuffer.getChannelData(c)) energy += sample * sample;
          }
          window.spritzAudioOut.buffers += 1;
          window.spritzAudioOut.energy += energy;
        });
      },
    });
    return node;
  };
}

// A tab of the game that keeps its console: every line, and the warnings
// and errors apart.
async function openTab(context, warnings) {
  const page = await context.newPage();
  await page.setViewport({ width: 540, height: 960 });
  await page.evaluateOnNewDocument(watchAudio);
  page.lines = [];
  page.on("console", (message) => {
    const text = message.text();
    page.lines.push(text);
    if (process.env.SPRITZ_WEB_TEST_VERBOSE) console.log(`  page: ${text}`);
    if ((message.type() === "warning" || message.type() === "error") && warnings) warnings.push(text);
  });
  page.on("response", (response) => {
    if (response.status() >= 400 && warnings) warnings.push(`${response.status()} for ${response.url()}`);
  });
  page.on("pageerror", (error) => {
    if (warnings) warnings.push(`page error: ${error.message}`);
  });
  return page;
}

// Resolves with the first console line of `page` from now on that matches.
function waitForLine(page, pattern, what, timeout = levelTimeout) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      console.error(page.lines.slice(-30).join("\n"));
      reject(new Error(`no ${what} within ${timeout / 1000} s`));
    }, timeout);
    page.on("console", (message) => {
      const match = message.text().match(pattern);
      if (match) {
        clearTimeout(timer);
        resolve(match);
      }
    });
  });
}

async function shoot(page, language, name) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  const file = path.join(shots, `${language}-${name}.png`);
  await page.screenshot({ path: file });
  console.log(`browser test: ${file}`);
}

// Waits until no sync of the player's folder is running or asked for.
async function waitForSaved(page) {
  await page.waitForFunction(
    () => window.Module && Module.spritzStoreSync && !Module.spritzStoreSync.busy && !Module.spritzStoreSync.again,
    { timeout: 30_000 },
  );
}

async function started(page) {
  await page.waitForFunction(() => window.Module && Module.runtimeStarted, { timeout: 120_000 });
}

// Opens the game and reads the level its record starts from.
async function recordOf(page, pageUrl) {
  const record = waitForLine(page, recordLine, "player record line", 120_000);
  await page.goto(pageUrl, { waitUntil: "load" });
  return Number((await record)[1]);
}

async function noticeOf(page) {
  return page.evaluate(() => {
    const notice = document.getElementById("notice");
    return notice.hidden ? "" : notice.dataset.message;
  });
}

async function audioOut(page) {
  return page.evaluate(() => ({ ...window.spritzAudioOut }));
}

// The tab is hidden and shown as a phone does when another app comes to
// the front: the page's visibility changes, and nothing else.
async function setHidden(page, hidden) {
  const session = await page.createCDPSession();
  await session.send("Emulation.setFocusEmulationEnabled", { enabled: !hidden });
  await page.evaluate((isHidden) => {
    Object.defineProperty(document, "visibilityState", { value: isHidden ? "hidden" : "visible", configurable: true });
    Object.defineProperty(document, "hidden", { value: isHidden, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await session.detach();
}

// The sound is measured over two seconds shown, two hidden, two shown again.
async function checkHiddenSilent(page) {
  const measure = async () => {
    const before = await audioOut(page);
    await sleep(2000);
    const after = await audioOut(page);
    return { buffers: after.buffers - before.buffers, energy: after.energy - before.energy };
  };
  const shown = await measure();
  check(shown.buffers > 0 && shown.energy > 0, `no sound while the tab is shown (${JSON.stringify(shown)})`);
  await setHidden(page, true);
  await sleep(300); // the buffers already queued play out
  const hidden = await measure();
  check(hidden.energy === 0, `sound goes on in a hidden tab (${JSON.stringify(hidden)})`);
  const frameBefore = await page.evaluate(() => Module.spritzFrames || 0);
  await setHidden(page, false);
  await sleep(300);
  const back = await measure();
  check(back.buffers > 0, `no sound once the tab is shown again (${JSON.stringify(back)})`);
  console.log(
    `browser test: audio buffers shown ${shown.buffers}, hidden ${hidden.buffers} (energy ${hidden.energy}), shown again ${back.buffers}`,
  );
  return frameBefore;
}

async function recordCase(language) {
  const query = `?seed=5&lang=${language}`;
  const warnings = [];
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "spritz-browser-"));
  try {
    // A fresh profile: level 1 is played and kept, and the browser is killed
    // in the middle of level 2.
    let browser = await launch([], profile);
    let context = browser.defaultBrowserContext();
    const first = await openTab(context, warnings);
    if (shots) {
      // The start as a player first sees it: without the bot, which touches
      // the object in its first frames.
      await first.goto(url + query, { waitUntil: "load" });
      await started(first);
      await sleep(4000);
      await shoot(first, language, "start");
    }
    const played = waitForLine(first, levelLine, "level line from the bot");
    await first.goto(`${url}${query}&autoplay=2`, { waitUntil: "load" });
    if (shots) {
      await started(first);
      await sleep(8000);
      await shoot(first, language, "spraying");
    }
    const level = Number((await played)[1]);
    check(level === 1, `a fresh profile played level ${level}, not level 1`);
    console.log(`browser test: the bot played level 1`);
    if (shots) {
      await sleep(4000); // the result card opens 2.5 s after the level is won
      await shoot(first, language, "result");
    }
    await waitForSaved(first);
    await sleep(3000); // into level 2
    browser.process().kill("SIGKILL");
    await new Promise((resolve) => browser.process().once("exit", resolve));

    browser = await launch([], profile);
    context = browser.defaultBrowserContext();
    const tabB = await openTab(context, warnings);
    const kept = await recordOf(tabB, url + query);
    check(kept === 2, `after a kill in level 2 the record is at level ${kept}, not 2`);
    console.log(`browser test: after the browser was killed in level 2 the record is at level ${kept}`);

    // A second tab asks for the game; the first hands it over.
    const tabA = await openTab(context, warnings);
    await tabA.goto(`${url}${query}&autoplay=1`, { waitUntil: "load" });
    await tabA.waitForFunction(() => document.getElementById("notice").dataset.message === "openElsewhere", {
      timeout: 60_000,
    });
    await shoot(tabA, language, "open-elsewhere");
    const playedA = waitForLine(tabA, levelLine, "level line from the bot in the second tab");
    const recordA = waitForLine(tabA, recordLine, "player record line in the second tab", 120_000);
    await tabA.click("#notice button");
    const startA = Number((await recordA)[1]);
    check(startA === 2, `the tab that took over read the record at level ${startA}, not 2`);
    check((await noticeOf(tabB)) === "movedElsewhere", "the tab that handed over says nothing");
    await shoot(tabB, language, "moved-elsewhere");
    await started(tabA);
    await sleep(4000);
    await checkHiddenSilent(tabA);
    const levelA = Number((await playedA)[1]);
    check(levelA === 2, `the second tab played level ${levelA}, not 2`);
    await waitForSaved(tabA);
    await tabA.close();
    // The first tab, hidden later, must not write its older copy back.
    await setHidden(tabB, true);
    await tabB.evaluate(() => window.dispatchEvent(new Event("pagehide")));
    await sleep(1000);
    await tabB.close();
    const tabC = await openTab(context, warnings);
    const latest = await recordOf(tabC, url + query);
    check(latest === 3, `after two tabs the record is at level ${latest}, not 3`);
    console.log(`browser test: after two tabs the record is at level ${latest}`);
    await browser.close();
    check(warnings.length === 0, `console warnings or errors:\n  ${[...new Set(warnings)].join("\n  ")}`);
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// A browser without WebGL 2, and a host without the isolation headers.
async function messagesCase(language) {
  const query = `?lang=${language}`;
  const noGl = await launch(["--disable-webgl", "--disable-3d-apis"]);
  try {
    const page = await openTab(noGl.defaultBrowserContext());
    await page.goto(url + query, { waitUntil: "load" });
    const message = await noticeOf(page);
    check(message === "noWebGL2", `without WebGL 2 the page shows "${message}"`);
    await shoot(page, language, "no-webgl2");
  } finally {
    await noGl.close();
  }
  if (!bareUrl) return;
  const browser = await launch();
  try {
    const page = await openTab(browser.defaultBrowserContext());
    await page.goto(bareUrl + query, { waitUntil: "load" });
    const message = await noticeOf(page);
    check(message === "noIsolation", `without the isolation headers the page shows "${message}"`);
    await shoot(page, language, "no-isolation");
  } finally {
    await browser.close();
  }
  console.log(`browser test: the no-WebGL-2 and no-isolation pages say so (${language})`);
}

// A host of the page of its own (tools/web/serve.py), for a case that
// slows it down, counts what it sends, or stops it.
async function serve(extra) {
  const server = spawn("/usr/bin/python3", [path.join(here, "serve.py"), pageDir, "--port", "0", ...extra], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  const port = await new Promise((resolve, reject) => {
    server.stdout.on("data", (data) => {
      const match = String(data).match(/localhost:(\d+)\//);
      if (match) resolve(Number(match[1]));
    });
    server.once("exit", () => reject(new Error("the page's host stopped")));
  });
  return {
    url: `http://127.0.0.1:${port}/`,
    stop: () => new Promise((resolve) => {
      server.once("exit", resolve);
      server.kill();
    }),
  };
}

// The host's log: one line per answer (time, status, bytes, path).
function sentSince(log, from, until = Infinity) {
  if (!fs.existsSync(log)) return { bytes: 0, answers: [] };
  const answers = fs
    .readFileSync(log, "utf8")
    .split("\n")
    .filter(Boolean)
    .map((line) => {
      const [time, status, bytes, ...where] = line.split(" ");
      return { time: Number(time) * 1000, status: Number(status), bytes: Number(bytes), where: where.join(" ") };
    })
    .filter((answer) => answer.time >= from && answer.time <= until);
  return { bytes: answers.reduce((sum, answer) => sum + answer.bytes, 0), answers };
}

async function cachedByWorker(page, part) {
  return page.evaluate(async (wanted) => {
    for (const name of await caches.keys()) {
      const kept = await (await caches.open(name)).keys();
      if (kept.some((request) => request.url.includes(wanted))) return true;
    }
    return false;
  }, part);
}

async function visitsCase(language) {
  check(pageDir, "the visits case needs --page DIR");
  const query = `?seed=5&lang=${language}`;
  const warnings = [];
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "spritz-browser-"));
  const log = path.join(profile, "host.log");
  let host = await serve(["--throttle", "10000000,40", "--log", log]);
  let browser = null;
  try {
    // First visit, over the slow line, until level 1 begins.
    browser = await launch([], profile);
    let page = await openTab(browser.defaultBrowserContext(), warnings);
    let begun = waitForLine(page, beginLine, "level start", 120_000);
    const start = Date.now();
    await page.goto(host.url + query, { waitUntil: "domcontentloaded" });
    await shootAfter(page, language, "loading", 1500);
    await begun;
    const playable = Date.now();
    const first = sentSince(log, start, playable);
    console.log(
      `browser test: first visit: ${(first.bytes / 1e6).toFixed(2)} MB in ${first.answers.length} answers, level 1 begins after ${((playable - start) / 1000).toFixed(1)} s at 10 Mbit/s and 40 ms`,
    );
    if (process.env.SPRITZ_WEB_TEST_VERBOSE) {
      for (const answer of first.answers) console.log(`  ${((answer.time - start) / 1000).toFixed(2)} s: ${answer.status} ${answer.bytes} ${answer.where}`);
    }
    check(first.bytes <= firstVisitLimit, `the first visit downloads ${first.bytes} bytes before level 1 begins`);
    // Installable, and the level read ahead is kept for offline play.
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    check(installabilityErrors.length === 0, `not installable: ${JSON.stringify(installabilityErrors)}`);
    await session.detach();
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60_000 });
    for (let waited = 0; !(await cachedByWorker(page, "002_")); waited += 500) {
      check(waited < 60_000, "the level after level 1 was not kept for offline play");
      await sleep(500);
    }
    await browser.close();

    // Second visit: only what changed (nothing) comes over the line.
    browser = await launch([], profile);
    page = await openTab(browser.defaultBrowserContext(), warnings);
    begun = waitForLine(page, beginLine, "level start on the second visit", 120_000);
    const again = Date.now();
    await page.goto(host.url + query, { waitUntil: "load" });
    await begun;
    const second = sentSince(log, again, Date.now());
    console.log(
      `browser test: second visit: ${second.bytes} bytes in ${second.answers.length} answers, level 1 begins after ${((Date.now() - again) / 1000).toFixed(1)} s`,
    );
    check(second.bytes < 50_000, `the second visit downloads ${second.bytes} bytes`);
    await browser.close();

    // Third visit with the host gone: levels 1 and 2 are played. The
    // browser says so of each file it cannot fetch (the level after them):
    // only the game's own lines count.
    const url = host.url;
    await host.stop();
    host = null;
    browser = await launch([], profile);
    const offline = [];
    page = await openTab(browser.defaultBrowserContext(), offline);
    const played = [];
    const both = new Promise((resolve) => {
      page.on("console", (message) => {
        const match = message.text().match(levelLine);
        if (match) played.push(Number(match[1]));
        if (played.length === 2) resolve();
      });
    });
    await page.goto(`${url}${query}&autoplay=2`, { waitUntil: "load" });
    await Promise.race([both, sleep(levelTimeout).then(() => check(false, `offline the bot played ${played}`))]);
    check(played[0] === 1 && played[1] === 2, `offline the bot played levels ${played}, not 1 and 2`);
    console.log("browser test: offline, the bot played levels 1 and 2");
    await browser.close();
    browser = null;
    warnings.push(...offline.filter((line) => /^\[(warning|error)\]|^page error/.test(line)));
    check(warnings.length === 0, `console warnings or errors:\n  ${[...new Set(warnings)].join("\n  ")}`);
  } finally {
    if (browser) await browser.close();
    if (host) await host.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function shootAfter(page, language, name, ms) {
  if (!shots) return;
  await sleep(ms);
  await shoot(page, language, name);
}

// A phone held upright (412x915 CSS px at 2.625, touch): frames a second and
// memory while the bot plays.
async function phoneCase(language) {
  const browser = await launch();
  try {
    const page = await openTab(browser.defaultBrowserContext());
    await page.emulate({
      viewport: { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true },
      userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0 Mobile Safari/537.36",
    });
    const begun = waitForLine(page, beginLine, "level start", 120_000);
    await page.goto(`${url}?seed=5&lang=${language}&autoplay=1`, { waitUntil: "load" });
    await begun;
    await sleep(3000);
    const frames = await page.evaluate(
      () =>
        new Promise((resolve) => {
          let count = 0;
          const until = performance.now() + 5000;
          const step = () => {
            count += 1;
            if (performance.now() < until) requestAnimationFrame(step);
            else resolve(count / 5);
          };
          requestAnimationFrame(step);
        }),
    );
    const memory = await page.evaluate(() => ({
      wasm: Module.HEAP8.buffer.byteLength,
      js: performance.memory ? performance.memory.usedJSHeapSize : 0,
    }));
    console.log(
      `browser test: phone 412x915 at 2.625: ${frames.toFixed(1)} frames a second, WebAssembly memory ${(memory.wasm / 1048576).toFixed(0)} MB, JavaScript heap ${(memory.js / 1048576).toFixed(1)} MB`,
    );
    await shoot(page, language, "phone");
  } finally {
    await browser.close();
  }
}

const suites = { record: recordCase, messages: messagesCase, visits: visitsCase, phone: phoneCase };

async function main() {
  if (!url) fail("usage: node browser_test.mjs URL [--cases record,messages] [--shots DIR] [--lang EN,JP]");
  let passed = 0;
  for (const name of cases) {
    if (!suites[name]) fail(`no case ${name}`);
    for (const language of languages) {
      await suites[name](language);
      passed += 1;
    }
  }
  console.log(`browser: ${passed} passed, 0 failed`);
}

main().catch((error) => fail(error.stack || error.message));
