// What the page's live region is told, one entry per update, for the page
// and screen-reader tests: watched from the document's start, so no update
// comes before; read back as window.vornLiveUpdates.
export async function watchLiveRegion(page) {
  await page.evaluateOnNewDocument(() => {
    window.vornLiveUpdates = [];
    new MutationObserver((records) => {
      for (const r of records) {
        if (r.target.id === "vorn-latest") for (const n of r.addedNodes) window.vornLiveUpdates.push(n.textContent);
      }
    }).observe(document, { childList: true, subtree: true });
  });
}
