// The page's own texts (the player's texts are the player's): Spanish, one
// table. %s stands for the argument.
const vornMessages = {
  pageTitle: "%s \u2014 VORN 2.0",
  help: "Para jugar, escriba en el campo Orden y pulse Intro. Al pedir AVENTURA:, escriba %s.",
  commandLabel: "Orden",
  saveButton: "Guardar transcripci\u00f3n (Ctrl+S)",
  copyButton: "Copiar transcripci\u00f3n (Ctrl+May\u00fas+S)",
  restartButton: "Volver a empezar",
  transcriptHeading: "Transcripci\u00f3n",
  waitGameName: "Escriba el nombre del juego, %s, y pulse Intro.",
  waitCommand: "Escriba una orden y pulse Intro.",
  waitLine: "Escriba la respuesta y pulse Intro.",
  waitKey: "Pulse una tecla para seguir.",
  waitPicture: "Imagen %s en pantalla. Pulse una tecla o haga clic para volver al texto.",
  waitBox: "Pulse Intro para aceptar.",
  ended: "El programa ha terminado. Pulse el bot\u00f3n Volver a empezar para jugar de nuevo.",
  copied: "Transcripci\u00f3n copiada.",
  copyFailed: "No se pudo copiar la transcripci\u00f3n.",
  noGame: "Esta p\u00e1gina no lleva ning\u00fan juego.",
};

function vornText(key, argument) {
  return vornMessages[key].replace("%s", argument === undefined ? "" : argument);
}
