// The web page's figures for the example bosque: the size of the page
// `vorn web` makes (goal: under 450 KB with its six pictures), Lighthouse's
// mobile run on it served over HTTP (goals: performance at least 90,
// accessibility 100; first paint before the module is ready), and the time
// from opening it in headless Chromium to the banner on its terminal, over
// several fresh loads. Bounded pages: with a 15 MB title, the time from
// the game's name to its first order and the main thread's longest task
// (goal: under half a second, never blocked for seconds); the time of an order
// early in a game and after 400 orders (goal: the same, within noise). Not
// a test: it prints the figures, and ends with status 1 when a goal is
// missed.
//
// Lighthouse comes from bench/package-lock.json (installed into
// bench/node_modules when missing), the browser is Debian's Chromium.
//
//   node bench/web_page.mjs [--build DIR] [--runs N]
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "..");
const require = createRequire(path.join(root, "web", "package.json"));
const puppeteer = require("puppeteer-core");
const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
const build = path.resolve(args.build || path.join(root, "build"));
const runs = Number(args.runs || 15);
const kLargestPage = 450 * 1024;

const lock = path.join(here, "package-lock.json");
if (!fs.existsSync(path.join(here, "node_modules", "lighthouse")) ||
    fs.statSync(lock).mtimeMs > fs.statSync(path.join(here, "node_modules", ".package-lock.json")).mtimeMs) {
  const installed = spawnSync("npm", ["ci", "--no-audit", "--no-fund", "--loglevel=error"], { cwd: here, stdio: "inherit" });
  if (installed.status !== 0) process.exit(1);
}
const lighthouse = (await import(pathToFileURL(path.join(here, "node_modules", "lighthouse", "core", "index.js")))).default;
const chromeLauncher = await import(pathToFileURL(path.join(here, "node_modules", "chrome-launcher", "dist", "index.js")));

const folder = fs.mkdtempSync(path.join(os.tmpdir(), "vorn-web-bench-"));
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vorn-chromium-"));
const flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];
if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
let server = null;
const missed = [];
try {
  for (const f of ["bosque", "bosque.tlt", "claro.pcx", "cabana.pcx", "cueva.pcx", "rio.pcx", "aldea.pcx", "barranco.pcx"])
    fs.copyFileSync(path.join(build, "dist", f), path.join(folder, f));
  const made = spawnSync(path.join(build, "bin", "vorn"), ["web", "bosque"], { cwd: folder, encoding: "utf8" });
  if (made.status !== 0) throw new Error("vorn web: " + made.stderr);
  const html = path.join(folder, "bosque.html");
  const page = fs.readFileSync(html);
  const template = fs.statSync(path.join(build, "bin", "vornweb.htm")).size;
  console.log(`page for bosque: ${page.length} bytes (${(page.length / 1024).toFixed(0)} KB; template ${template} bytes)`);
  if (page.length >= kLargestPage) missed.push(`page under ${kLargestPage / 1024} KB`);

  // Lighthouse's mobile run (its default: a mid-range phone on a slow
  // network, simulated) over HTTP, as a player would open the page.
  server = http.createServer((request, response) => {
    if (request.url !== "/bosque.html") {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
    response.end(page);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const chrome = await chromeLauncher.launch({ chromePath: "/usr/bin/chromium", chromeFlags: flags, userDataDir: profile });
  let report;
  try {
    const result = await lighthouse(`http://127.0.0.1:${server.address().port}/bosque.html`,
      { port: chrome.port, output: "json", logLevel: "error", onlyCategories: ["performance", "accessibility"] });
    report = result.lhr;
  } finally {
    await chrome.kill();
  }
  const score = (name) => Math.round(report.categories[name].score * 100);
  const metric = (name) => report.audits[name].numericValue;
  console.log(`Lighthouse mobile: performance ${score("performance")}, accessibility ${score("accessibility")}; ` +
    `first contentful paint ${metric("first-contentful-paint").toFixed(0)} ms, largest ${metric("largest-contentful-paint").toFixed(0)} ms, ` +
    `total blocking time ${metric("total-blocking-time").toFixed(0)} ms, speed index ${metric("speed-index").toFixed(0)} ms, ` +
    `layout shift ${metric("cumulative-layout-shift").toFixed(3)}`);
  for (const id of ["first-contentful-paint", "largest-contentful-paint", "speed-index", "total-blocking-time", "cumulative-layout-shift"])
    console.log(`  ${id}: score ${report.audits[id].score}`);
  for (const [id, audit] of Object.entries(report.audits))
    if (audit.score !== null && audit.score < 1 && report.categories.accessibility.auditRefs.some((r) => r.id === id))
      console.log(`  accessibility: ${id}: ${audit.title}: ` +
        ((audit.details && audit.details.items) || []).map((item) => (item.node && item.node.selector) || "").join(", "));
  if (score("performance") < 90) missed.push("Lighthouse mobile performance at least 90");
  if (score("accessibility") < 100) missed.push("Lighthouse accessibility 100");

  // Open to banner in headless Chromium, from the file, fresh each time:
  // the time the page notes when its terminal shows the banner, and the
  // time its first screen (the page's text before the module) was painted.
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args: [...flags, `--user-data-dir=${profile}`] });
  const times = [], paints = [];
  for (let i = 0; i < runs; ++i) {
    const tab = await browser.newPage();
    await tab.goto("file://" + html);
    await tab.waitForFunction(() => window.vornTimings && window.vornTimings.banner !== null, { polling: 5 });
    const [banner, paint, ready] = await tab.evaluate(() => [window.vornTimings.banner,
      (performance.getEntriesByName("first-contentful-paint")[0] || {}).startTime, window.vornTimings.moduleReady]);
    times.push(banner);
    paints.push(paint - ready);
    await tab.close();
  }
  await browser.close();
  times.sort((a, b) => a - b);
  paints.sort((a, b) => a - b);
  const at = (list, q) => list[Math.min(list.length - 1, Math.floor(q * list.length))].toFixed(0);
  console.log(`open to banner over ${runs} loads: median ${at(times, 0.5)} ms (${at(times, 0.25)}..${at(times, 0.75)}), slowest ${at(times, 1)} ms`);
  console.log(`first paint minus module ready: median ${at(paints, 0.5)} ms, latest ${at(paints, 1)} ms (below 0: painted first)`);
  if (Number(at(paints, 1)) >= 0) missed.push("first paint before the module is ready");
  await bounded(flags, profile);
} finally {
  if (server) server.close();
  fs.rmSync(profile, { recursive: true, force: true });
  fs.rmSync(folder, { recursive: true, force: true });
}
// A 15 MB title, and a game of 400 orders, in headless Chromium.
async function bounded(flags, profile) {
  const words = ["bosque", "claro", "rio", "cueva", "aldea", "camino", "noche", "viento", "piedra", "agua"];
  let seed = 1;
  const lines = [];
  for (let size = 0; size < 15 << 20;) {
    const line = [];
    for (let w = 0; w < 11; ++w) { seed = (seed * 1103515245 + 12345) >>> 0; line.push(words[seed >>> 28 >= 10 ? 0 : seed >>> 28]); }
    lines.push(line.join(" "));
    size += lines[lines.length - 1].length + 2;
  }
  fs.writeFileSync(path.join(folder, "bosque.tlt"), lines.join("\r\n") + "\r\n", "latin1");
  const made = spawnSync(path.join(build, "bin", "vorn"), ["web", "bosque", "-o", "grande.html"], { cwd: folder, encoding: "utf8" });
  if (made.status !== 0) throw new Error("vorn web: " + made.stderr);
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args: [...flags, `--user-data-dir=${profile}`], protocolTimeout: 600000 });
  const settled = (tab) => tab.waitForFunction(() => window.vornWaiting && window.vornWaiting(), { timeout: 600000, polling: 5 });
  try {
    const tab = await browser.newPage();
    await tab.evaluateOnNewDocument(() => {
      window.vornLongTasks = [];
      new PerformanceObserver((list) => { for (const e of list.getEntries()) window.vornLongTasks.push(e.duration); }).observe({ type: "longtask", buffered: true });
    });
    await tab.goto("file://" + path.join(folder, "grande.html"));
    await settled(tab);
    await tab.focus("#vorn-command");
    await tab.keyboard.type("k");
    await settled(tab);
    await tab.evaluate(() => { window.vornLongTasks = []; });
    let t = Date.now();
    await tab.keyboard.type("bosque\r");
    await settled(tab);
    const toOrder = Date.now() - t;
    const longest = await tab.evaluate(() => Math.max(0, ...window.vornLongTasks));
    console.log(`15 MB title: name to first wait ${toOrder} ms, longest main-thread task ${longest.toFixed(0)} ms`);
    if (longest >= 500) missed.push("a large title blocks the main thread under half a second at a time");
    await tab.keyboard.type("v");
    await settled(tab);
    // An order's time, as the median of 20.
    const orders = async (count) => {
      const times = [];
      for (let i = 0; i < count; ++i) {
        t = performance.now();
        await tab.keyboard.type("mira\r");
        await settled(tab);
        times.push(performance.now() - t);
      }
      return times.sort((a, b) => a - b)[Math.floor(times.length / 2)];
    };
    const early = await orders(20);
    await orders(360);
    const late = await orders(20);
    console.log(`an order: ${early.toFixed(1)} ms early, ${late.toFixed(1)} ms after 400 orders (medians of 20)`);
    if (late > early * 1.5 + 5) missed.push("an order costs the same however long the game has run");
    await tab.close();
  } finally {
    await browser.close();
  }
}

for (const goal of missed) console.log("goal missed: " + goal);
process.exit(missed.length ? 1 : 0);
