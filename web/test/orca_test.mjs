// The page `vorn web` makes, heard through a real screen reader: Orca on
// Chromium under Xvfb, at-spi on the session bus this test runs in
// (dbus-run-session), Orca's speech read from its debug log. The
// example's first turns (the banner, the game's name, the first picture,
// the clearing, the sign, the oak grove) are played in the field; what
// Orca says from the banner on is the transcript's lines in order (less
// the typed lines, the bare prompt and the viewer's banner), one utterance
// for each turn, each hint once, when it changes, and nothing else; and at
// the program's end, the end said last, after the program's last words.
//
// usage: dbus-run-session -- node orca_test.mjs --bin BUILD/bin --dist BUILD/dist --out FOLDER
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import vm from "node:vm";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";
import { watchLiveRegion } from "./live_region.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
for (const need of ["bin", "dist", "out"]) {
  if (!args[need]) {
    console.error("usage: dbus-run-session -- node orca_test.mjs --bin BUILD/bin --dist BUILD/dist --out FOLDER");
    process.exit(2);
  }
}
if (!process.env.DBUS_SESSION_BUS_ADDRESS) {
  console.error("FAILED: no session bus (run under dbus-run-session)");
  process.exit(2);
}
const bin = path.resolve(args.bin), dist = path.resolve(args.dist), out = path.resolve(args.out);
fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });

// Everything started here, ended at the end whatever happens.
const started = [];
const work = fs.mkdtempSync(path.join(os.tmpdir(), "vorn-orca-"));
function cleanUp() {
  for (const child of started.reverse()) if (child.exitCode === null && child.signalCode === null) child.kill("SIGTERM");
  fs.rmSync(work, { recursive: true, force: true });
}

// Until `test` holds, looked at every 50 ms; the limit is a safety net.
async function until(what, test, limit = 20000) {
  for (let waited = 0; waited < limit; waited += 50) {
    if (await test()) return;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error("never: " + what);
}

// --- the page ---------------------------------------------------------------------
const gameFiles = ["bosque", "bosque.tlt", "claro.pcx", "cabana.pcx", "cueva.pcx", "rio.pcx", "aldea.pcx", "barranco.pcx"];
const folder = path.join(out, "game");
fs.mkdirSync(folder);
for (const f of gameFiles) fs.copyFileSync(path.join(dist, f), path.join(folder, f));
const made = spawnSync(path.join(bin, "vorn"), ["web", "bosque"], { cwd: folder, env: { ...process.env, LANG: "C.UTF-8", LC_ALL: "C.UTF-8" }, encoding: "utf8" });
const html = path.join(folder, "bosque.html");
if (made.status !== 0 || !fs.existsSync(html)) {
  console.error("FAILED: vorn web makes no page for bosque: " + made.stderr);
  process.exit(1);
}

// --- the desktop: X, at-spi, Orca ---------------------------------------------------
const failures = [];
const check = (name, ok, detail) => { if (!ok) failures.push(name + (detail ? ": " + detail : "")); };
const log = path.join(out, "orca-debug.log");
const spoken = () => {
  if (!fs.existsSync(log)) return [];
  const lines = [];
  for (const m of fs.readFileSync(log, "utf8").matchAll(/SPEECH OUTPUT: '([\s\S]*?)'(?: voice=\w+)?[[{]/g)) lines.push(m[1].split(/\s+/).filter((w) => w !== "").join(" "));
  return lines;
};

try {
  // Xvfb names the display it took on a descriptor of its own.
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
    { stdio: ["ignore", "ignore", "ignore", "pipe"] });
  started.push(xvfb);
  let display = "";
  xvfb.stdio[3].on("data", (d) => { display += d.toString(); });
  await until("Xvfb names its display", () => display.includes("\n"));
  const env = { ...process.env, DISPLAY: ":" + display.trim(), XDG_RUNTIME_DIR: work, LANG: "C.UTF-8", GTK_MODULES: "" };

  const bus = spawn("/usr/libexec/at-spi-bus-launcher", ["--launch-immediately"], { env, stdio: "ignore" });
  started.push(bus);
  const prefs = path.join(work, "orca-prefs");
  fs.mkdirSync(prefs);
  // Orca writes its debug log in blocks; opened line-buffered, each line
  // is there to read as soon as Orca has said it.
  const shim = path.join(work, "python");
  fs.mkdirSync(shim);
  fs.writeFileSync(path.join(shim, "sitecustomize.py"), [
    "import builtins, os",
    "_open = builtins.open",
    "_log = os.environ.get('VORN_ORCA_LOG')",
    "def _line_buffered(file, mode='r', *rest, **named):",
    "    if file == _log and 'w' in mode and not rest and 'buffering' not in named:",
    "        named['buffering'] = 1",
    "    return _open(file, mode, *rest, **named)",
    "builtins.open = _line_buffered",
    "",
  ].join("\n"));
  const orca = spawn("orca", ["--replace", "-u", prefs, "--debug-file", log],
    { env: { ...env, PYTHONPATH: shim, VORN_ORCA_LOG: log }, stdio: ["ignore", "ignore", "pipe"] });
  started.push(orca);
  let orcaErrors = "";
  orca.stderr.on("data", (d) => { orcaErrors += d.toString(); });
  await until("Orca starts", () => spoken().includes("Screen reader on."));

  const profile = path.join(work, "chromium");
  const browser = await puppeteer.launch({
    executablePath: "/usr/bin/chromium", headless: false, env,
    args: ["--force-renderer-accessibility", "--no-first-run", "--disable-background-networking", "--disable-component-update",
      "--disable-sync", "--disable-features=Translate", "--lang=es", `--user-data-dir=${profile}`, "--window-size=1000,1000", "--window-position=0,0",
      // A window of the page alone, as a player's, with the focus in it
      // (not in an address bar).
      "--app=data:text/html,",
      ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [])],
    defaultViewport: null,
  });
  try {
    await until("the page's window opens", async () => (await browser.pages()).length > 0);
    const [page] = await browser.pages();
    await watchLiveRegion(page);
    const idle = () => page.waitForFunction(() => window.vornWaiting && window.vornWaiting(), { timeout: 15000, polling: 20 });
    // Until Orca has said the page's latest turn (spoken as one text: its
    // lines joined by spaces).
    const heardLatest = async () => {
      const updates = await page.evaluate(() => window.vornLiveUpdates);
      const latest = updates[updates.length - 1].split(/\s+/).filter((w) => w !== "").join(" ");
      await until(`Orca says ${JSON.stringify(latest)}`, () => spoken().some((s) => s === latest || s.endsWith(latest)));
    };
    const before = spoken().length;
    await page.goto("file://" + html);
    await idle();
    await page.focus("#vorn-command");
    await heardLatest();
    for (const step of ["k", "bosque\r", "v", "lee el cartel\r", "e\r"]) {
      const line = step.endsWith("\r") ? step.slice(0, -1) : null;
      if (line === null) await page.keyboard.type(step);
      else {
        await page.type("#vorn-command", line);
        await page.keyboard.press("Enter");
      }
      await idle();
      await heardLatest();
    }
    const transcript = await page.evaluate(() => window.vornTranscriptText());
    const turns = (await page.evaluate(() => window.vornLiveUpdates)).length;

    // What Orca said from the banner on.
    const all = spoken().slice(before);
    const from = all.findIndex((s) => s.startsWith("VORN 2.0"));
    const heard = from < 0 ? [] : all.slice(from);
    fs.writeFileSync(path.join(out, "heard.txt"), heard.join("\n") + "\n");

    // On to the ravine's death, a new start and a game the page does not
    // carry, which ends the program: the end is said last.
    for (const step of ["sacude el roble\r", "k", "coge la llave\r", "o\r", "v", "o\r", "v", "ir al oeste\r", "k", "k", "otro\r"]) {
      const line = step.endsWith("\r") ? step.slice(0, -1) : null;
      if (line === null) await page.keyboard.type(step);
      else {
        await page.type("#vorn-command", line);
        await page.keyboard.press("Enter");
      }
      await idle();
      await heardLatest();
    }
    // A marker of the test's own, said once Orca has presented all the
    // page gave it before: whatever it says between the end and the marker
    // came after the end.
    const marker = "Fin de la prueba.";
    await page.evaluate((text) => {
      const region = document.createElement("div");
      region.setAttribute("aria-live", "polite");
      document.body.appendChild(region);
      requestAnimationFrame(() => requestAnimationFrame(() => { region.textContent = text; }));
    }, marker);
    await until("Orca says the test's marker", () => spoken().includes(marker));
    const endText = "El programa ha terminado. Pulse el bot\u00f3n Volver a empezar para jugar de nuevo.";
    const afterGame = spoken().slice(before);
    const last = afterGame.findLastIndex((s) => s.endsWith(endText));
    const after = afterGame.slice(last + 1, afterGame.indexOf(marker));
    check("Orca says the end last, after the program's last words, with no hint", last > 0 &&
      afterGame[last].includes("no se puede abrir otro") && after.length === 0 &&
      !afterGame.some((s) => s.includes("Escriba la respuesta")), JSON.stringify(afterGame.slice(Math.max(0, last - 1))));

    const context = {};
    vm.runInNewContext(fs.readFileSync(path.join(here, "..", "page", "transcript.js"), "utf8") + "\nthis.read = vornReadableLines;", context);
    const readable = context.read(transcript);
    const expected = [];
    for (const line of readable.lines.concat([readable.rest])) {
      if (line.startsWith("AVENTURA:")) expected.push("AVENTURA:");
      else if (!line.startsWith(">") && !line.startsWith("VISTAL")) expected.push(line);
    }
    const hints = ["Pulse una tecla para seguir.", "Escriba el nombre del juego, bosque, y pulse Intro.",
      "Imagen claro.pcx en pantalla. Pulse una tecla o haga clic para volver al texto.", "Escriba una orden y pulse Intro."];
    const words = (lines) => lines.join(" ").split(/\s+/).filter((w) => w !== "");
    const hintsHeard = [];
    const rest = heard.map((utterance) => {
      for (const hint of hints) {
        if (utterance.endsWith(hint)) {
          hintsHeard.push(hint);
          return utterance.slice(0, -hint.length);
        }
      }
      return utterance;
    });
    const got = words(rest), want = words(expected);
    let at = -1;
    for (let i = 0; i < Math.max(got.length, want.length); ++i) if (got[i] !== want[i]) { at = i; break; }
    check("Orca speaks the transcript's lines in order", at < 0,
      at < 0 ? "" : `word ${at}: heard ${JSON.stringify(got.slice(at, at + 8).join(" "))}, transcript ${JSON.stringify(want.slice(at, at + 8).join(" "))}`);
    check("Orca speaks each hint once, when it changes", JSON.stringify(hintsHeard) === JSON.stringify(hints), JSON.stringify(hintsHeard));
    check("Orca speaks one utterance for each turn, and nothing else", heard.length === turns, `${heard.length} utterances for ${turns} turns`);
    const opening = all.slice(0, Math.max(from, 0));
    check("Orca's focus stays in the field while the page opens", opening.includes("Orden entry.") &&
      !opening.some((s) => /combo box|Tama\u00f1o|Colores/.test(s)), JSON.stringify(opening));
    check("Orca met no error", !/Traceback/.test(orcaErrors), orcaErrors.slice(-500));
  } finally {
    await browser.close();
  }
} catch (e) {
  failures.push("stopped: " + e.message);
} finally {
  cleanUp();
}
if (failures.length) {
  for (const f of failures) console.error("FAILED: " + f);
  console.error("Orca's log: " + log);
  process.exit(1);
}
console.log(`Orca heard the example's first turns in order; its log in ${log}`);
