// Sounds and vibration for the game (page_feedback.cpp). Browsers start audio only after the
// player has touched the page, which every sound follows; without Web Audio or vibration, nothing.
mergeInto(LibraryManager.library, {
  $qvSound: {context: null, sounds: []},

  qv_sound_add__deps: ['$qvSound'],
  qv_sound_add: function (sound, samples, count, rate) {
    qvSound.sounds[sound] = {pcm: HEAPF32.slice(samples >> 2, (samples >> 2) + count), rate: rate, buffer: null};
  },

  qv_sound_play__deps: ['$qvSound'],
  qv_sound_play: function (sound) {
    var s = qvSound.sounds[sound], Context = window.AudioContext || window.webkitAudioContext;
    if (!s || !s.pcm.length || !Context) return;
    try {
      var c = qvSound.context = qvSound.context || new Context();
      if (c.state == 'suspended') c.resume();
      if (!s.buffer) {
        s.buffer = c.createBuffer(1, s.pcm.length, s.rate);
        s.buffer.getChannelData(0).set(s.pcm);
      }
      var node = c.createBufferSource();
      node.buffer = s.buffer;
      node.connect(c.destination);
      node.start();
    } catch (e) { /* no audio on this page: the game plays on in silence */ }
  },

  qv_vibrate: function (ms) {
    if (navigator.vibrate) try { navigator.vibrate(ms); } catch (e) {}
  },
});
