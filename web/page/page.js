// The page: the game's files into the module's file system, the player
// started, its terminal (80 x 25, the PC's colours), the picture canvas,
// the command field, the transcript for screen readers, saving and
// copying the transcript, and the functions tests and tools read the
// screen with.
(async function () {
  "use strict";
  const $ = (id) => document.getElementById(id);
  const game = JSON.parse($("vorn-game").textContent);
  const encoder = new TextEncoder();
  const decoder = new TextDecoder("utf-8");
  const field = $("vorn-command");
  const canvas = $("vorn-picture");
  const frame = $("vorn-picture-frame");

  $("vorn-command-label").textContent = vornText("commandLabel");
  $("vorn-save").textContent = vornText("saveButton");
  $("vorn-copy").textContent = vornText("copyButton");
  $("vorn-restart").textContent = vornText("restartButton");
  $("vorn-transcript-heading").textContent = vornText("transcriptHeading");
  if (!game) {
    $("vorn-help").textContent = vornText("noGame");
    return;
  }
  document.title = vornText("pageTitle", game.name);
  $("vorn-title").textContent = document.title;
  $("vorn-help").textContent = vornText("help", game.name);

  // The page's texts are painted first; the terminal library comes packed.
  const moduleStarts = startModule();
  const font = { family: '"DejaVu Sans Mono", "Liberation Mono", "Courier New", monospace', size: 16 };
  // The screen's room is kept from the first paint, measured as the
  // terminal measures its cells, so nothing moves when it opens.
  const room = document.createElement("span");
  room.textContent = "W".repeat(32);
  Object.assign(room.style, { fontFamily: font.family, fontSize: font.size + "px", lineHeight: "normal", visibility: "hidden", position: "absolute" });
  $("vorn-terminal").appendChild(room);
  const cell = room.getBoundingClientRect();
  room.remove();
  const ratio = window.devicePixelRatio || 1;
  Object.assign($("vorn-terminal").style, {
    width: Math.ceil(80 * cell.width / 32) + "px", height: Math.round(25 * Math.ceil(cell.height * ratio) / ratio) + "px",
  });
  await vornHost.loadTerminal();
  // The PC's sixteen colours, so that the viewer's boxes look as on a PC.
  const term = new Terminal({
    cols: 80, rows: 25, scrollback: 500, cursorBlink: false, convertEol: false,
    fontFamily: font.family, fontSize: font.size,
    theme: {
      background: "#000000", foreground: "#aaaaaa", cursor: "#aaaaaa",
      black: "#000000", red: "#aa0000", green: "#00aa00", yellow: "#aa5500",
      blue: "#0000aa", magenta: "#aa00aa", cyan: "#00aaaa", white: "#aaaaaa",
      brightBlack: "#555555", brightRed: "#ff5555", brightGreen: "#55ff55", brightYellow: "#ffff55",
      brightBlue: "#5555ff", brightMagenta: "#ff55ff", brightCyan: "#55ffff", brightWhite: "#ffffff",
    },
  });
  term.open($("vorn-terminal"));
  Object.assign($("vorn-terminal").style, { width: "", height: "" });
  // The terminal is for eyes; the command field is the way in for the
  // keyboard alone, so Tab never lands in the hidden terminal.
  if (term.textarea) term.textarea.tabIndex = -1;
  // Its rows are hidden from screen readers (the transcript reads better),
  // but not the input a click focuses: focus is never inside hidden parts.
  const hideAround = (element) => {
    for (const part of element.children) {
      if (part === term.textarea) continue;
      if (part.contains(term.textarea)) hideAround(part);
      else part.setAttribute("aria-hidden", "true");
    }
  };
  hideAround(term.element);
  if (term.textarea) term.textarea.setAttribute("aria-label", vornText("commandLabel"));

  // --- output --------------------------------------------------------------
  let pendingWrites = 0;
  let programWaiting = false;
  let ended = false;
  window.vornTimings = { banner: null, moduleReady: null };

  const received = [];  // every byte the terminal got, for tests
  vornHost.onOutput = (bytes) => {
    received.push(bytes);
    programWaiting = false;
    ++pendingWrites;
    const text = decoder.decode(bytes, { stream: true });
    speech.text += vornTranscript.add(text);
    term.write(bytes, () => --pendingWrites);
  };

  // --- pictures ------------------------------------------------------------
  // The canvas holds the adapter's pixels; it is shown over the terminal
  // at the 4:3 shape a PC monitor gave every mode.
  function placeCanvas() {
    const screen = $("vorn-screen");
    let width = screen.clientWidth, height = screen.clientHeight;
    if (width * 3 > height * 4) width = Math.round(height * 4 / 3);
    else height = Math.round(width * 3 / 4);
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
    canvas.style.left = Math.round((screen.clientWidth - width) / 2) + "px";
    canvas.style.top = Math.round((screen.clientHeight - height) / 2) + "px";
  }

  vornHost.onPicture = (picture) => {
    if (!picture) {
      frame.hidden = true;
      return;
    }
    canvas.width = picture.width;
    canvas.height = picture.height;
    canvas.getContext("2d").putImageData(new ImageData(picture.rgba, picture.width, picture.height), 0, 0);
    frame.hidden = false;
    placeCanvas();
  };

  // A click on the picture is the mouse's left button, as the viewer reads it.
  frame.addEventListener("mousedown", (event) => {
    event.preventDefault();
    vornHost.type(encoder.encode("\x1b[<0;1;1M\x1b[<0;1;1m"));
    field.focus();
  });

  // --- what the program waits for ------------------------------------------
  // The player says what each wait is for (host.js's `want`).
  function waitKind() {
    if (vornHost.picture) return "picture";
    if (vornHost.program && vornHost.polling) return "box";
    if ((vornHost.want && vornHost.want.kind === "key") || vornHost.polling) return "key";
    return "line";
  }

  function waitHint(kind) {
    if (kind === "picture") return vornText("waitPicture", vornHost.pictureName);
    if (kind === "box") return vornText("waitBox");
    if (kind === "key") return vornText("waitKey");
    const what = vornHost.want ? vornHost.want.what : "";
    if (what === "gameName") return vornText("waitGameName", game.name);
    if (what === "order") return vornText("waitCommand");
    return vornText("waitLine");
  }

  // --- the transcript for screen readers -----------------------------------
  // Each turn's text is added to a polite live region once the program
  // waits again; the turn before moves to the history, which is not live.
  // The line the player typed goes to the history only, so it is never
  // read back to the player who typed it.
  //
  // Not the terminal's own screen-reader mode: its tree is the 25 screen
  // rows (words cut at column 80 read as two, and the game's history gone
  // at every clear screen, which the player makes before each location),
  // its live region said nothing of the location shown again after a
  // picture's key (a key the player does not echo upsets its echo
  // filter), ran texts of two screens together, and keeps typed text
  // unread only when typed into the terminal itself, not in the field.
  const history = $("vorn-history");
  const latest = $("vorn-latest");
  // `text`: what the player printed since the last turn was announced,
  // from the start of the line it was on.
  const speech = { text: "", announcedTo: 0, echoFrom: null, lastKind: null, lastHint: null, typing: false };

  function paragraph(text, className) {
    const p = document.createElement("p");
    p.textContent = text;
    if (className) p.className = className;
    return p;
  }

  function lineEndAfter(text, from) {
    for (let i = from; i < text.length; ++i) if (text[i] === "\n" || text[i] === "\f") return i;
    return -1;
  }

  // What the page shows of the game is bounded, so a turn costs the same
  // however long the game has run and however much it printed: the
  // history keeps its latest paragraphs, a turn its last lines. The
  // transcript (saved, copied) keeps everything.
  const kHistoryShown = 2000;
  const kTurnShown = 300;

  // The turn before goes to the history without its hints; its prompt
  // goes too unless the typed line follows, which repeats it.
  function moveToHistory(echo) {
    const nodes = Array.from(latest.childNodes).filter((node) => !node.classList.contains("vorn-hint"));
    const last = nodes[nodes.length - 1];
    if (echo !== null && last && last.classList.contains("vorn-prompt")) nodes.pop();
    for (const node of nodes) history.appendChild(node);
    latest.textContent = "";
    if (echo !== null) history.appendChild(paragraph(echo, "vorn-command-echo"));
    while (history.childElementCount > kHistoryShown) history.firstElementChild.remove();
  }

  function announce(kind) {
    const text = speech.text;
    let from = speech.announcedTo;
    let echo = null;
    if (speech.echoFrom !== null) {
      const end = lineEndAfter(text, speech.echoFrom);
      if (end < 0) return;  // the typed line is not complete yet
      echo = vornReadableLines(text.slice(speech.echoFrom, end)).rest;
      from = text[end] === "\n" ? end + 1 : end;
      speech.echoFrom = null;
    }
    const chunk = text.slice(from);
    // Only the last line is kept: the typed line completes it.
    speech.text = vornLastLines(text, 0);
    speech.announcedTo = speech.text.length;
    const hint = waitHint(kind);
    if (chunk === "" && echo === null && kind === speech.lastKind && hint === speech.lastHint) return;
    speech.lastKind = kind;
    speech.lastHint = hint;
    moveToHistory(echo);
    const readable = vornReadableLines(vornLastLines(chunk, kTurnShown));
    const box = kind === "box" ? window.vornScreen().map((l) => l.trim()).filter((l) => l !== "") : [];
    const fragment = document.createDocumentFragment();
    for (const line of readable.lines) fragment.appendChild(paragraph(line));
    if (readable.rest !== "") fragment.appendChild(paragraph(readable.rest, "vorn-prompt"));
    for (const line of box) fragment.appendChild(paragraph(line, "vorn-hint"));
    fragment.appendChild(paragraph(hint, "vorn-hint vorn-sr-only"));
    latest.appendChild(fragment);
    $("vorn-wait").textContent = hint;
  }

  vornHost.onWait = () => {
    if (programWaiting && vornHost.polling && speech.lastKind === waitKind()) return;
    // Keys typed into a line are echoed one by one: the line is read once,
    // with its answer, after Enter.
    if (speech.typing && waitKind() === "line") return;
    programWaiting = true;
    const kind = waitKind();
    // The first sight of the banner, once the terminal shows it.
    if (window.vornTimings.banner === null && vornHost.want && vornHost.want.what === "bannerKey")
      term.write("", () => { window.vornTimings.banner = performance.now(); });
    // A box is read from the screen, once the terminal has drawn it.
    if (kind === "box") term.write("", () => announce(kind));
    else announce(kind);
  };

  // --- keys ------------------------------------------------------------------
  const namedKeys = {
    Enter: "\r", Escape: "\x1b", Backspace: "\x7f", Tab: "\t",
    ArrowUp: "\x1b[A", ArrowDown: "\x1b[B", ArrowRight: "\x1b[C", ArrowLeft: "\x1b[D",
    Home: "\x1b[H", End: "\x1b[F", PageUp: "\x1b[5~", PageDown: "\x1b[6~",
    Insert: "\x1b[2~", Delete: "\x1b[3~",
    F1: "\x1bOP", F2: "\x1bOQ", F3: "\x1bOR", F4: "\x1bOS", F5: "\x1b[15~", F6: "\x1b[17~",
    F7: "\x1b[18~", F8: "\x1b[19~", F9: "\x1b[20~", F10: "\x1b[21~", F11: "\x1b[23~", F12: "\x1b[24~",
  };

  function keyOf(event) {
    if (namedKeys[event.key]) return namedKeys[event.key];
    if (event.key.length === 1 && !event.ctrlKey && !event.metaKey && !event.altKey) return event.key;
    return null;
  }

  function send(text) {
    if (ended) return;
    if (waitKind() === "line") {
      // The line being typed: its echo is the player's own line, not news.
      speech.typing = !text.includes("\r");
      if (!speech.typing) {
        speech.echoFrom = speech.text.length - vornLastLines(speech.text, 0).length;
      }
    } else {
      speech.typing = false;
    }
    vornHost.type(encoder.encode(text));
  }

  // The command field: in a key wait every key goes to the program at once;
  // otherwise the line is edited in the field and handed over with Enter.
  field.addEventListener("keydown", (event) => {
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    if (waitKind() !== "line") {
      const key = keyOf(event);
      if (key === null) return;
      event.preventDefault();
      send(key);
      return;
    }
    if (event.key === "Enter") {
      event.preventDefault();
      const line = field.value;
      field.value = "";
      send(line + "\r");
    } else if (event.key === "Escape") {
      event.preventDefault();
      field.value = "";
    }
  });
  $("vorn-command-form").addEventListener("submit", (event) => event.preventDefault());

  // Typing in the terminal itself works as on any terminal.
  term.onData((data) => send(data));
  term.attachCustomKeyEventHandler((event) => {
    if (event.type !== "keydown") return true;
    if (event.ctrlKey && (event.key === "c" || event.key === "C") && term.hasSelection()) return false;
    if (event.ctrlKey && (event.key === "s" || event.key === "S")) return false;
    return true;
  });

  // --- the transcript kept ---------------------------------------------------
  function saveTranscript() {
    const blob = new Blob([vornTranscript.text], { type: "text/plain;charset=utf-8" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    // Never NAME.txt: that is the name of the world's source beside the game.
    link.download = game.name + "-partida.txt";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // The editing command copies at once where the browser allows it (also
  // from file://); the clipboard interface is the second way.
  function copyTranscript() {
    const say = (key) => { $("vorn-wait").textContent = vornText(key); };
    const area = document.createElement("textarea");
    area.value = vornTranscript.text;
    document.body.appendChild(area);
    area.select();
    const copied = document.execCommand("copy");
    area.remove();
    field.focus();
    if (copied) say("copied");
    else if (navigator.clipboard) navigator.clipboard.writeText(vornTranscript.text).then(() => say("copied"), () => say("copyFailed"));
    else say("copyFailed");
  }

  $("vorn-save").addEventListener("click", saveTranscript);
  $("vorn-copy").addEventListener("click", copyTranscript);
  $("vorn-restart").addEventListener("click", () => location.reload());
  document.addEventListener("keydown", (event) => {
    if (!(event.ctrlKey || event.metaKey) || (event.key !== "s" && event.key !== "S")) return;
    event.preventDefault();
    if (event.shiftKey) copyTranscript();
    else saveTranscript();
  });

  vornHost.onEnded = () => {
    ended = true;
    announce("ended");
    latest.appendChild(paragraph(vornText("ended"), "vorn-ended"));
    $("vorn-wait").textContent = vornText("ended");
    $("vorn-restart").hidden = false;
    field.disabled = true;
  };

  // --- for tests and tools ---------------------------------------------------
  // The text screen as 25 lines.
  window.vornScreen = () => {
    const buffer = term.buffer.active;
    const lines = [];
    for (let row = 0; row < 25; ++row) {
      const line = buffer.getLine(buffer.viewportY + row);
      lines.push(line ? line.translateToString(true) : "");
    }
    return lines;
  };
  // The picture on the canvas, {width, height, rgba}, or null.
  window.vornPicture = () => vornHost.picture;
  // The transcript so far, as saving would write it.
  window.vornTranscriptText = () => vornTranscript.text;
  // Every byte the terminal received so far.
  window.vornTerminalBytes = () => {
    const all = new Uint8Array(received.reduce((n, b) => n + b.length, 0));
    let at = 0;
    for (const b of received) { all.set(b, at); at += b.length; }
    return all;
  };
  // True once the program waits for input and the terminal shows all it wrote.
  window.vornWaiting = () =>
    ((vornHost.waiting && vornHost.input.length === 0) || ended) && pendingWrites === 0;

  // --- start -----------------------------------------------------------------
  // The module and the game's files (each packed) unpack while the
  // terminal opens.
  async function startModule() {
    const files = Promise.all(game.files.map(async (file) => ({ path: file.path, bytes: await vornHost.unpack(file.data) })));
    const module = await vornHost.startModule({ print: () => {}, printErr: (text) => console.warn(text) });
    return { module, files: await files };
  }

  field.focus();
  moduleStarts.then(({ module, files }) => {
    window.vornTimings.moduleReady = performance.now();
    const home = "/home/web_user";
    // A path from "/" is the host's own; any other lies under drive C's
    // root, the home folder, which is the working folder.
    for (const file of files) {
      const path = file.path.startsWith("/") ? file.path : home + "/" + file.path;
      const parts = path.split("/");
      let folder = "";
      for (const part of parts.slice(1, -1)) {
        folder += "/" + part;
        try { module.FS.mkdir(folder); } catch (e) { /* already there */ }
      }
      module.FS.writeFile(path, file.bytes);
    }
    module.FS.chdir(home);
    vornHost.runMain(module);
  });
})();
