// The web page's figures: the size of the page `vorn web` makes for the
// example bosque (goal: under 2 MB with its six pictures), and the time
// from opening it in headless Chromium to the banner on its terminal
// (goal: under one second), over several fresh loads. Not a test: it
// prints the figures.
//
//   node bench/web_page.mjs [--build DIR] [--runs N]
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const require = createRequire(path.join(root, "web", "package.json"));
const puppeteer = require("puppeteer-core");
const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
const build = path.resolve(args.build || path.join(root, "build"));
const runs = Number(args.runs || 15);

const folder = fs.mkdtempSync(path.join(os.tmpdir(), "vorn-web-bench-"));
for (const f of ["bosque", "bosque.tlt", "claro.pcx", "cabana.pcx", "cueva.pcx", "rio.pcx", "aldea.pcx", "barranco.pcx"])
  fs.copyFileSync(path.join(build, "dist", f), path.join(folder, f));
const made = spawnSync(path.join(build, "bin", "vorn"), ["web", "bosque"], { cwd: folder, encoding: "utf8" });
if (made.status !== 0) {
  console.error(made.stderr);
  process.exit(1);
}
const html = path.join(folder, "bosque.html");
const size = fs.statSync(html).size;
const template = fs.statSync(path.join(build, "bin", "vornweb.htm")).size;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vorn-chromium-"));
const flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args: flags });
const times = [];
for (let i = 0; i < runs; ++i) {
  const page = await browser.newPage();
  await page.goto("file://" + html);
  await page.waitForFunction(() => window.vornTimings && window.vornTimings.banner !== null, { polling: 5 });
  times.push(await page.evaluate(() => window.vornTimings.banner));
  await page.close();
}
await browser.close();
fs.rmSync(profile, { recursive: true, force: true });
fs.rmSync(folder, { recursive: true, force: true });
times.sort((a, b) => a - b);
const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))].toFixed(0);
console.log(`page for bosque: ${size} bytes (template ${template} bytes)`);
console.log(`open to banner over ${runs} loads: median ${at(0.5)} ms (${at(0.25)}..${at(0.75)}), slowest ${at(1)} ms`);
