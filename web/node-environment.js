// The node program runs like the native one: with the caller's environment (HOME, XDG folders,
// SKANDOR_RESOURCES) and working folder, on the real file system; resources default to the folder
// beside it, as for the native executable.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  Object.keys(process.env).forEach(function (name) {
    ENV[name] = process.env[name];
  });
  if (!ENV.SKANDOR_RESOURCES) ENV.SKANDOR_RESOURCES = require('path').join(__dirname, 'resources');
});
