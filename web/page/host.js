// The page's side of the browser host (platform/*_browser.cpp call these):
// the terminal's output, the keyboard's queue and its waits, what the
// player said it waits for (platform/page_events.h), pictures on the
// canvas, the end of the program, and the parts the page carries packed.
// The page (page.js) fills in the hooks that start with "on".
const vornHost = {
  input: [],           // bytes typed and not yet taken by the program
  wake: null,          // resolves the program's current wait
  waiting: false,      // the program waits for input
  polling: false,      // a program polls for a key (the viewer)
  want: null,          // what the player last said it waits for, {kind, what}
  pictureName: "",     // the picture the player last showed
  program: null,       // the program running in the module, {name, tail}
  picture: null,       // the picture on the canvas, {width, height, rgba}
  onOutput: null, onWait: null, onPicture: null, onEnded: null, onLineWanted: null, onKept: null,

  // Gives the terminal the bytes; true when the program has run for a
  // while since it last gave way, and should now (giveWay).
  write(fd, bytes) {
    this.onOutput(bytes, fd);
    return performance.now() - this.ranSince > 40;
  },
  ranSince: 0,  // when the program last had the page's turn

  giveWay() {
    return new Promise((resolve) => setTimeout(() => { this.ranSince = performance.now(); resolve(); }, 0));
  },

  inputLength() { return this.input.length; },

  takeInput(length) { return Uint8Array.from(this.input.splice(0, length)); },

  // Queues typed bytes and wakes a waiting program.
  type(bytes) {
    for (const b of bytes) this.input.push(b);
    this.waiting = false;
    if (this.wake) { const wake = this.wake; this.wake = null; wake(); }
  },

  // The program waits for input: up to `milliseconds`, -1 without limit.
  // `reason` (keyboard_browser.cpp): 0 for the rest of a key's bytes, 1
  // for the player's key or line, 2 for a polling loop (the viewer), which
  // wakes on input only.
  waitInput(milliseconds, reason) {
    if (reason !== 0) {
      this.polling = reason === 2;
      this.waiting = true;
      this.onWait();
    }
    return new Promise((resolve) => {
      let timer = null;
      this.wake = () => { if (timer !== null) clearTimeout(timer); this.waiting = false; this.ranSince = performance.now(); resolve(); };
      if (milliseconds >= 0) {
        timer = setTimeout(() => { this.wake = null; this.waiting = false; this.ranSince = performance.now(); resolve(); }, milliseconds);
      }
    });
  },

  // What the player waits for next (its events, through the host): the
  // last one said holds until the next, since the player says each wait
  // before it waits. A line's `what` names the question (player/events.h
  // Wait, as web/player_main.cpp names it), its `detail` is the game as a
  // save file's text at an order, the file offered at a save or restore
  // name.
  lineWanted(what, detail) {
    this.want = { kind: "line", what };
    this.onLineWanted(what, detail);
  },
  keyWanted(what) { this.want = { kind: "key", what }; },
  pictureShown(name) { this.pictureName = name; this.want = null; },
  pictureGone() { this.want = null; },

  // A save, restore or undo finished (`what`: saved, restored, undone,
  // nothingToUndo, refused).
  kept(what) { this.onKept(what); },

  sleep(milliseconds) {
    this.waiting = false;
    return new Promise((resolve) => setTimeout(() => { this.ranSince = performance.now(); resolve(); }, milliseconds));
  },

  programStarts(name, tail) { this.program = { name, tail }; },

  programEnds() { this.program = null; },

  showPicture(rgb, width, height) {
    const rgba = new Uint8ClampedArray(width * height * 4);
    for (let i = 0, j = 0; i < rgb.length; i += 3, j += 4) {
      rgba[j] = rgb[i];
      rgba[j + 1] = rgb[i + 1];
      rgba[j + 2] = rgb[i + 2];
      rgba[j + 3] = 255;
    }
    this.picture = { width, height, rgba };
    this.onPicture(this.picture);
  },

  hidePicture() {
    this.picture = null;
    this.onPicture(null);
  },

  ended(status) { this.onEnded(status); },

  // --- the parts the page carries packed (assemble_page.mjs, page_builder) ---
  // Each is a gzip stream in base64; the browser's own DecompressionStream
  // unpacks it, off the main thread's way.
  async unpack(base64) {
    const binary = atob(base64);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  },

  // Runs a packed script of the page (its hash is in the page's policy).
  async runPacked(id) {
    const code = new TextDecoder("utf-8").decode(await this.unpack(document.getElementById(id).textContent));
    const script = document.createElement("script");
    script.textContent = code;
    document.body.appendChild(script);
  },

  // The terminal library, run once its first screen is painted.
  loadTerminal() {
    if (!this.terminalLoaded) {
      this.terminalLoaded = new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)))
        .then(() => this.runPacked("vorn-xterm"));
    }
    return this.terminalLoaded;
  },

  // The player's module, made with its WebAssembly handed over (the
  // module then fetches nothing); `options` as emscripten takes them.
  async startModule(options) {
    const wasm = this.unpack(document.getElementById("vorn-wasm").textContent);
    await this.runPacked("vorn-module");
    return createVornModule({ ...options, wasmBinary: await wasm });
  },

  // Runs the program's main; it has the page's turn from now.
  runMain(module) {
    this.ranSince = performance.now();
    module.callMain([]);
  },
};

// The terminal library's renderer writes its measured sizes and colours
// as style elements, which the page's policy refuses (no inline style but
// the page's own, by hash): each is given a constructed style sheet,
// which the policy leaves alone, in its place.
(function () {
  const createElement = document.createElement.bind(document);
  document.createElement = (name, options) => {
    if (String(name).toLowerCase() !== "style") return createElement(name, options);
    const holder = createElement("vorn-style");
    const sheet = new CSSStyleSheet();
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
    let text = "";
    Object.defineProperty(holder, "textContent", {
      get: () => text,
      set: (value) => { text = String(value); sheet.replaceSync(text); },
    });
    holder.remove = () => {
      document.adoptedStyleSheets = document.adoptedStyleSheets.filter((s) => s !== sheet);
      Element.prototype.remove.call(holder);
    };
    return holder;
  };
})();
