// The game in headless Chromium: the bot plays level 1 in a fresh profile,
// the page is loaded again, and the record it starts from must be at level 2,
// which it only is when the record written in the first visit was kept in
// the browser's storage.
//   node browser_test.mjs URL [--shots DIR] [--lang EN,JP]
// With --shots, each language gets its own fresh profile and a picture of
// the start, the spraying and the result (DIR/<lang>-start.png, ...).
import puppeteer from "puppeteer-core";
import fs from "node:fs";
import path from "node:path";

const args = process.argv.slice(2);
const url = args[0];
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const shots = option("--shots", "");
const languages = option("--lang", "EN").split(",");
const levelTimeout = 240_000;
const levelLine = /^level (\d+) \(([a-z]+), ([a-z]+)\): [0-9.]+ s, \d+ strokes, \d+ cheers$/;

function fail(message) {
  console.error(`browser test: ${message}`);
  process.exit(1);
}

// Resolves with the first console line that matches, or fails on a page
// error or when the time runs out.
function waitForLine(page, pattern, what) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no ${what} within ${levelTimeout / 1000} s`)), levelTimeout);
    page.on("console", (message) => {
      const text = message.text();
      const match = text.match(pattern);
      if (match) {
        clearTimeout(timer);
        resolve(match);
      }
    });
    page.on("pageerror", (error) => {
      clearTimeout(timer);
      reject(new Error(`page error: ${error.stack || error.message}`));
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

async function playLevel(page, language, pageUrl, takeShots) {
  const lines = [];
  page.on("console", (message) => {
    const text = message.text();
    lines.push(text);
    if (process.env.SPRITZ_WEB_TEST_VERBOSE) console.log(`  page: ${text}`);
  });
  if (takeShots) {
    // The start as a player first sees it: the same page without the bot,
    // which touches the object in its first frames.
    await page.goto(pageUrl.replace("autoplay=1&", ""), { waitUntil: "load" });
    await page.waitForFunction(() => window.Module && Module.runtimeStarted, { timeout: 120_000 });
    await new Promise((resolve) => setTimeout(resolve, 4000));
    await shoot(page, language, "start");
  }
  const played = waitForLine(page, levelLine, "level line from the bot");
  await page.goto(pageUrl, { waitUntil: "load" });
  if (takeShots) {
    await page.waitForFunction(() => window.Module && Module.runtimeStarted, { timeout: 120_000 });
    await new Promise((resolve) => setTimeout(resolve, 8000));
    await shoot(page, language, "spraying");
  }
  let match;
  try {
    match = await played;
  } catch (error) {
    console.error(lines.slice(-30).join("\n"));
    throw error;
  }
  if (takeShots) {
    // The result card opens 2.5 s after the level is won.
    await new Promise((resolve) => setTimeout(resolve, 4000));
    await shoot(page, language, "result");
  }
  console.log(`browser test: ${match[0]}`);
  return Number(match[1]);
}

async function main() {
  if (!url) fail("usage: node browser_test.mjs URL [--shots DIR] [--lang EN,JP]");
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: [
      "--no-sandbox",
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
      "--ignore-gpu-blocklist",
      "--autoplay-policy=no-user-gesture-required",
    ],
  });
  try {
    for (const language of languages) {
      // A fresh profile: nothing saved from another run.
      const context = await browser.createBrowserContext();
      const query = `?autoplay=1&seed=5&lang=${language}`;
      const page = await context.newPage();
      await page.setViewport({ width: 540, height: 960 });
      const first = await playLevel(page, language, url + query, Boolean(shots));
      if (first !== 1) fail(`a fresh profile played level ${first}, not level 1`);
      await waitForSaved(page);
      const record = waitForLine(page, /Player record: level (\d+)/, "player record line");
      await page.goto(`${url}?seed=5&lang=${language}`, { waitUntil: "load" });
      const next = Number((await record)[1]);
      if (next !== 2) fail(`after a reload the record is at level ${next}: the record of level 1 was not kept`);
      console.log(`browser test: after a reload the record is at level ${next}`);
      await context.close();
    }
  } finally {
    await browser.close();
  }
  console.log(`browser: ${languages.length} passed, 0 failed`);
}

main().catch((error) => fail(error.message));
