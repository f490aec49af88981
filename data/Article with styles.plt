<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">
<title>Article title</title>
<style type="text/css">
body { font-family: Georgia, serif; margin: 2em 15%; color: #222222; background: #FFFFFF; }
h1 { font-size: 180%; border-bottom: 1px solid #999999; }
p.byline { font-style: italic; color: #666666; }
</style>
</head>
<body>

<h1>Article title</h1>
<p class="byline">By your name, date</p>

<p>Opening paragraph: say in a sentence or two what the article is about.</p>

<h2>First section</h2>
<p>Text of the first section.</p>

<h2>Second section</h2>
<p>Text of the second section.</p>

</body>
</html>
